#include "content/scenes/SandboxControlsScene.h"

#include <algorithm>

#include "content/scenes/SandboxKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "game/input/ControlManager.h"
#include "game/input/JoystickControl.h"
#include "game/input/MouseInputController.h"
#include "game/input/SlideControl.h"

namespace content {
namespace {
using namespace engine;
using namespace content::sandbox;

// The camera plane's (x, z) is the side view's (x, y).
Vector3 PlaneToWorld(Vector3 p) { return {p.x, p.z, 0}; }

// Moves the puck along the joystick's direction and marks the joystick's base.
class SandboxJoystickPuck : public Behaviour {
    ENGINE_COMPONENT(SandboxJoystickPuck)
    Ref<JoystickControl> control;
    Ref<Transform> baseMarker;
    float speed = 4;
    void Update() override {
        if (!control) return;
        if (baseMarker) baseMarker->SetPosition(PlaneToWorld(control->BasePosition()));
        if (!control->HasMoved()) return;
        const float s = speed * std::min(control->DistanceFactor(), 1.0f) * Time::deltaTime();
        transform().Translate(PlaneToWorld(control->Direction()) * s, true);
    }
};

// Slides the bar along x by the slide control's change.
class SandboxSlideBar : public Behaviour {
    ENGINE_COMPONENT(SandboxSlideBar)
    Ref<SlideControl> control;
    bool _sliding = false;
    float _previous = 0;
    void Awake() override {
        if (!control) return;
        control->MouseTapEvent.Subscribe([this](float v) {
            _sliding = true;
            _previous = v;
        });
        control->MouseReleaseEvent.Subscribe([this](float) { _sliding = false; });
    }
    void Update() override {
        if (!_sliding || !control) return;
        const float current = control->GetCurrentSlidePosition();
        transform().Translate({current - _previous, 0, 0}, true);
        _previous = current;
    }
};

// Turns the keys' axes into hold gestures, and moves its puck on them.
class SandboxKeyPuck : public Behaviour {
    ENGINE_COMPONENT(SandboxKeyPuck)
    Vector2 _held;
    void Awake() override {
        if (auto* manager = ControlManager::Instance()) {
            manager->HoldEvent.Subscribe([this](Vector2 d) { _held = d; });
            manager->StopPressingEvent.Subscribe([this] { _held = Vector2::zero(); });
        }
    }
    void Update() override {
        auto* manager = ControlManager::Instance();
        if (!manager) return;
        const Vector2 axes{Input::GetAxisRaw("Horizontal"), Input::GetAxisRaw("Vertical")};
        if (axes.x != 0 || axes.y != 0)
            manager->Hold(axes);
        else if (_held.x != 0 || _held.y != 0)
            manager->StopPressing();
        transform().Translate(Vector3(_held.x, _held.y, 0) * (3 * Time::deltaTime()), true);
    }
};

SpriteRenderer& Sprite(GameObject& g, SpriteShape shape, Color color, Vector2 size) {
    auto& s = g.AddComponent<SpriteRenderer>();
    s.shape = shape;
    s.color = color;
    s.size = size;
    return s;
}
}  // namespace

void BuildSandboxControlsScene(Scene& scene) {
    Caption("sandbox-controls: drag to steer, arrows for the blue puck");
    Camera& camera = Camera::CreateMain({0, 0, -20});  // the input plane sits 20 units ahead: 1:1
    camera.backgroundColor = Color::FromBytes(40, 60, 50);

    GameObject& input = scene.CreateObject("input");
    auto& controller = input.AddComponent<MouseInputController>();
    controller.IsInputEnabled = true;
    auto& joystick = input.AddComponent<JoystickControl>();
    joystick._inputController = controller;
    auto& slide = input.AddComponent<SlideControl>();
    slide._inputController = controller;
    input.AddComponent<ControlManager>();

    GameObject& base = scene.CreateObject("joystick-base");
    Sprite(base, SpriteShape::Ring, Color(1, 1, 1, 0.6f), {2.5f, 2.5f});
    GameObject& puck = scene.CreateObject("joystick-puck");
    Sprite(puck, SpriteShape::Circle, Color(1, 0.5f, 0.3f), {1, 1});
    auto& mover = puck.AddComponent<SandboxJoystickPuck>();
    mover.control = joystick;
    mover.baseMarker = base.transform();

    GameObject& bar = scene.CreateObject("slide-bar");
    bar.transform().SetPosition({0, -8, 0});
    Sprite(bar, SpriteShape::RoundedRectangle, Color(0.9f, 0.9f, 0.3f), {3, 0.6f});
    bar.AddComponent<SandboxSlideBar>().control = slide;

    GameObject& keyPuck = scene.CreateObject("key-puck");
    keyPuck.transform().SetPosition({0, 5, 0});
    Sprite(keyPuck, SpriteShape::Circle, Color(0.3f, 0.5f, 1), {1, 1});
    keyPuck.AddComponent<SandboxKeyPuck>();
}

}  // namespace content
