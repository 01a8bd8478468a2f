/*
 * Builds a demo scene where several input styles each move a body of their own. One input object
 * carries the mouse controller, which the joystick, slide, tank and snake components refer to,
 * while the character is given no controller here. Most bodies are wired the same way: a control
 * component is linked to the controller, then a mover is linked to that control and to the rigid
 * body. Controls and bodies are therefore created before the movers that refer to them.
 */
#include "content/scenes/SandboxControlsScene.h"

#include "content/scenes/SandboxKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/packages/Joystick.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/input/Character.h"
#include "game/input/JoystickControl.h"
#include "game/input/JoystickMovement.h"
#include "game/input/MouseInputController.h"
#include "game/input/SlideControl.h"
#include "game/input/SlideMovement.h"
#include "game/input/SnakeMovement.h"
#include "game/input/ThirdPersonControl.h"
#include "game/input/ThirdPersonMovement.h"

namespace content {
namespace {
using namespace engine;
using namespace content::sandbox;

// An upright body that turns only about the vertical.
Rigidbody& UprightBody(GameObject& g) {
    auto& rb = g.AddComponent<Rigidbody>();
    // Leaves only the turn about Y free, so a walker can steer, yet a collision cannot tip it
    // over.
    rb.SetConstraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
    return rb;
}

GameObject& Walker(Scene& scene, const char* name, Color color, Vector3 at) {
    GameObject& g = Primitive(scene, name, PrimitiveMesh::Capsule, Toon(name, color), at);
    // Placed at y = 1, a walker two units high spans 0 to 2, so it starts out standing on the
    // floor.
    g.AddComponent<CapsuleCollider>().SetHeight(2);
    UprightBody(g);
    return g;
}

// The tank's on-screen stick, bottom right.
Joystick& ScreenStick() {
    // Each call creates another canvas with a stick of its own, so call it once per stick wanted.
    Canvas& canvas = Canvas::Create("StickCanvas");
    RectTransform& area = RectTransform::Create("stick-area", canvas.GetComponent<RectTransform>());
    // With both anchors in the same corner the area keeps a fixed size instead of stretching with
    // the canvas. Its centre is 280 in from the two edges and half its size is 230, which leaves a
    // margin of 50.
    area.anchorMin = area.anchorMax = {1, 0};
    area.anchoredPosition = {-280, 280};
    area.sizeDelta = {460, 460};
    area.gameObject().AddComponent<Image>().color = Color(1, 1, 1, 0.05f);
    RectTransform& background = RectTransform::Create("stick-background", &area);
    background.sizeDelta = {360, 360};
    background.gameObject().AddComponent<Image>().color = Color(1, 1, 1, 0.25f);
    // A child of the background, so the handle's place is measured from there and moves along with
    // it.
    RectTransform& handle = RectTransform::Create("stick-handle", &background);
    handle.sizeDelta = {140, 140};
    handle.gameObject().AddComponent<Image>().color = Color(0.7f, 0.4f, 0.9f, 0.9f);
    auto& stick = area.gameObject().AddComponent<Joystick>();
    stick.background = &background;
    stick.handle = &handle;
    return stick;
}
}  // namespace

void BuildSandboxControlsScene(Scene& scene) {
    Caption("sandbox-controls: drag, stick, arrows; snake A/D W Q");
    // 20 units from the floor's centre, so that a drag slides the bar one to one there.
    Camera& camera = Camera::CreateMain({0, 16, -12});
    // The direction is the camera's position negated, so the view is aimed at the origin. Its
    // length is sqrt(16 * 16 + 12 * 12) = 20, the distance given above.
    camera.transform().SetRotation(Quaternion::LookRotation(Vector3(0, -16, 12)));
    camera.backgroundColor = Color::FromBytes(40, 60, 50);

    // One unit thick and centred at -0.5, which puts the walking surface at y = 0; the heights of
    // the bodies below count on that.
    GameObject& floor = Primitive(scene, "floor", PrimitiveMesh::Box, Toon("floor", Color(0.45f, 0.6f, 0.45f)),
                                  {0, -0.5f, 0}, {40, 1, 40});
    floor.AddComponent<BoxCollider>();
    floor.GetComponent<MeshRenderer>()->sortingOrder = -1;  // under everything, whatever the depth

    GameObject& input = scene.CreateObject("input");
    auto& controller = input.AddComponent<MouseInputController>();
    controller.IsInputEnabled = true;
    auto& joystick = input.AddComponent<JoystickControl>();
    joystick._inputController = controller;
    auto& slide = input.AddComponent<SlideControl>();
    slide._inputController = controller;

    GameObject& runner = Walker(scene, "joystick-runner", Color(1, 0.5f, 0.3f), {-4, 1, 0});
    auto& runnerMover = runner.AddComponent<JoystickMovement>();
    runnerMover._joystickControl = joystick;
    // The lookup finds a body because Walker has already added one through UprightBody.
    runnerMover._rigidbody = runner.GetComponent<Rigidbody>();
    runnerMover._speed = 4;

    GameObject& bar = Primitive(scene, "slide-bar", PrimitiveMesh::Box, Toon("bar", Color(0.9f, 0.9f, 0.3f)),
                                {0, 0.55f, -5}, {3, 1, 1});  // clear of the floor: no friction
    bar.AddComponent<BoxCollider>();
    Rigidbody& barBody = UprightBody(bar);
    // Replaces the constraints UprightBody has just set, so that the bar cannot turn about the
    // vertical either and stays square to its track.
    barBody.SetConstraints(RigidbodyConstraints::FreezeRotation);
    // The bar's centre is at 0.55 and its half height is 0.5, a gap of 0.05 above the floor.
    // Gravity would close that gap and bring the friction back.
    barBody.SetUseGravity(false);
    auto& barMover = bar.AddComponent<SlideMovement>();
    barMover._slideControl = slide;
    barMover._rigidbody = barBody;

    GameObject& tank = Walker(scene, "tank", Color(0.6f, 0.35f, 0.85f), {4, 1, 0});
    auto& tankControl = tank.AddComponent<ThirdPersonControl>();
    tankControl._inputController = controller;
    tankControl._joystick = ScreenStick();
    auto& tankMover = tank.AddComponent<ThirdPersonMovement>();
    tankMover._thirdPersonControl = tankControl;
    tankMover._rigidbody = tank.GetComponent<Rigidbody>();
    tankMover._speed = 3;

    GameObject& hero = Walker(scene, "character", Color(0.3f, 0.5f, 1), {0, 1, 3});
    auto& character = hero.AddComponent<Character>();
    character._useRigidbody = true;

    GameObject& segment = scene.CreateTemplate("snake-segment");
    // Set up by hand because Primitive places its object in the scene, while this one is a
    // template. The scale of 0.6 keeps a segment smaller than the head at 0.8.
    segment.AddComponent<MeshRenderer>().mesh = PrimitiveMesh::Sphere;
    segment.GetComponent<MeshRenderer>()->SetSharedMaterial(Toon("segment", Color(0.4f, 0.8f, 0.4f)));
    segment.transform().SetLocalScale({0.6f, 0.6f, 0.6f});
    GameObject& snakeRoot = scene.CreateObject("snake");
    GameObject& head = Primitive(scene, "snake-head", PrimitiveMesh::Sphere, Toon("head", Color(0.25f, 0.65f, 0.3f)),
                                 {-2, 0.4f, -7}, {0.8f, 0.8f, 0.8f});
    head.transform().SetParent(&snakeRoot.transform());
    auto& snake = snakeRoot.AddComponent<SnakeMovement>();
    // The head is the one part made here and opens the list; for the rest the snake gets just a
    // template and a beginning size.
    snake.bodyParts = {head.transform()};
    snake.beginSize = 6;
    snake.bodytemplates = segment;
    snake._MouseInputController = controller;
}

}  // namespace content
