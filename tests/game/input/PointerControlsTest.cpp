/*
 * Plays scripted presses, drags and releases into the mouse controller and checks what the
 * controls built on it report. The controller turns the pointer into a point on the camera's input
 * plane and raises tap, move and release events; the joystick, slide and third-person controls
 * listen to it and raise events of their own. Scripted input is picked up by the next Step, so a
 * gesture is written as input call, step, check. One test calls the joystick's handlers directly,
 * and the last covers the helper that finds where the pointer's ray meets a horizontal plane.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/packages/Joystick.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/input/InputHelper.h"
#include "game/input/JoystickControl.h"
#include "game/input/MouseInputController.h"
#include "game/input/SlideControl.h"
#include "game/input/ThirdPersonControl.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

class PointerControlsTest : public testing_support::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        input = &ScriptedInput::Install();
        LoadScene("controls", [&](Scene&) {
            camera = &Camera::CreateMain();
            GameObject& g = GameObject::Create("controls");
            controller = &g.AddComponent<MouseInputController>();
            controller->IsInputEnabled = true;
            joystick = &g.AddComponent<JoystickControl>();
            joystick->_inputController = controller;
            slide = &g.AddComponent<SlideControl>();
            slide->_inputController = controller;
        });
        // These handlers capture the fixture and append in the order of arrival, so a test can
        // check the sequence as well as the points.
        controller->MouseTapEvent.Subscribe([&](Vector3 p) { events.push_back({'T', p}); });
        controller->MouseMoveEvent.Subscribe([&](Vector3 p) { events.push_back({'M', p}); });
        controller->MouseReleaseEvent.Subscribe([&](Vector3 p) { events.push_back({'R', p}); });
        Step();
    }
    // The screen point over the input plane's (x, z).
    Vector2 Screen(float x, float z) {
        // The plane's z is world y, and the plane itself lies at world z = 10.
        Vector3 s = camera->WorldToScreenPoint({x, z, 10});
        return {s.x, s.y};
    }
    std::string Kinds() const {
        std::string kinds;
        for (auto& e : events) kinds += e.first;
        return kinds;
    }
    ScriptedInput* input = nullptr;
    Camera* camera = nullptr;
    MouseInputController* controller = nullptr;
    JoystickControl* joystick = nullptr;
    SlideControl* slide = nullptr;
    std::vector<std::pair<char, Vector3>> events;
};

// Four frames give three events: once the release has been reported, an idle frame adds nothing.
TEST_F(PointerControlsTest, OneEventPerFrameOnTheCameraPlane) {
    input->PressAt(Screen(1, 2));
    Step();
    input->DragTo(Screen(-2, 0.5f));
    Step();
    input->Release();
    Step();
    Step();
    ASSERT_EQ(Kinds(), "TMR");
    EXPECT_NEAR(events[0].second.x, 1, 1e-3f);
    EXPECT_NEAR(events[0].second.z, 2, 1e-3f);
    EXPECT_FLOAT_EQ(events[0].second.y, 0);
    EXPECT_NEAR(events[1].second.x, -2, 1e-3f);
    EXPECT_NEAR(events[1].second.z, 0.5f, 1e-3f);
}

// Both calls come before the first step, so the controller meets press and release in the same
// frame. The tap takes that frame, and the two frames after it do not make up for the release.
TEST_F(PointerControlsTest, PressAndReleaseInOneFrameRaisesTheTapOnly) {
    input->PressAt(Screen(0, 0));
    input->Release();
    Step(3);
    EXPECT_EQ(Kinds(), "T");
}

TEST_F(PointerControlsTest, DisabledInputRaisesNothing) {
    controller->IsInputEnabled = false;
    input->PressAt(Screen(0, 0));
    Step();
    input->DragTo(Screen(1, 0));
    Step();
    input->Release();
    Step();
    EXPECT_EQ(Kinds(), "");
    controller->IsInputEnabled = true;
    // Raises the release at once, without a step, and although no tap was ever reported. Code that
    // listens for releases must cope with one that has no matching tap.
    controller->ForcedRelease();
    EXPECT_EQ(Kinds(), "R");
    controller->Reset();
    EXPECT_FALSE(controller->IsInputEnabled);
}

TEST_F(PointerControlsTest, JoystickBaseTrailsALongDrag) {
    input->PressAt(Screen(0, 0));
    Step();
    EXPECT_LT(joystick->BasePosition().magnitude(), 1e-3f);
    input->DragTo(Screen(3, 0));
    Step();
    // The stick's radius is 1.25. The factor is taken from the full pull, 3 / 1.25 = 2.4, before
    // the base is dragged along to sit one radius behind the pointer, at 3 − 1.25 = 1.75. From
    // there the arrow is 1.25 long, which gives the factor of 1 in the next frame.
    EXPECT_NEAR(joystick->DistanceFactor(), 3 / 1.25f, 1e-3f);
    EXPECT_NEAR(joystick->BasePosition().x, 3 - 1.25f, 1e-3f);
    EXPECT_NEAR(joystick->Direction().x, 1, 1e-4f);
    Step();  // held still: the arrow is back at the radius
    EXPECT_NEAR(joystick->DistanceFactor(), 1, 1e-3f);
    input->Release();
    Step();
    EXPECT_LT(joystick->ArrowVector().magnitude(), 1e-6f);
    EXPECT_LT(joystick->Direction().magnitude(), 1e-6f);
}

TEST_F(PointerControlsTest, JoystickDeadZoneAndCameraYaw) {
    // The handlers are called by hand, with no frames in between, so the exact distances reach the
    // joystick without rounding from the screen projection.
    joystick->ResetJoystick({0, 0, 0});
    joystick->OnMove({0.1f, 0, 0});
    EXPECT_FALSE(joystick->HasMoved());  // exactly the dead zone
    joystick->OnMove({0.11f, 0, 0});
    EXPECT_TRUE(joystick->HasMoved());

    camera->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    joystick->Awake();  // takes the camera again
    joystick->ResetJoystick({0, 0, 0});
    joystick->OnMove({0, 0, 1});
    // Stick up, turned by the camera's yaw of 90 degrees: world +x.
    EXPECT_NEAR(joystick->Direction().x, 1, 1e-4f);
    EXPECT_NEAR(joystick->Direction().z, 0, 1e-4f);
}

TEST_F(PointerControlsTest, SlideReportsTheChosenAxisTimesSensitivity) {
    std::vector<float> taps;
    slide->MouseTapEvent.Subscribe([&](float v) { taps.push_back(v); });
    slide->_sensitivity = 2;
    input->PressAt(Screen(1.5f, -0.5f));
    Step();
    // Changed after the tap was raised: the tap used x, 1.5 × 2 = 3, while the query below works
    // from the current setting and gives z, −0.5 × 2 = −1.
    slide->_isHorizontalSlide = false;
    EXPECT_NEAR(slide->GetCurrentSlidePosition(), -1, 1e-3f);
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_NEAR(taps[0], 3, 1e-3f);
}

// An on-screen stick in the bottom right corner beside the world controls: a gesture belongs to
// the control it began on, wherever the drag then goes.
TEST_F(PointerControlsTest, EachControlHearsOnlyTheGesturesThatBeganOnIt) {
    Canvas& canvas = Canvas::Create();
    RectTransform& area = RectTransform::Create("stick-area", canvas.GetComponent<RectTransform>());
    // Both anchors on one corner make sizeDelta the area's actual size, and the offset moves it
    // 150 inwards from the right and bottom edges.
    area.anchorMin = area.anchorMax = {1, 0};
    area.anchoredPosition = {-150, 150};
    area.sizeDelta = {240, 240};
    area.gameObject().AddComponent<Image>();
    RectTransform& background = RectTransform::Create("stick-background", &area);
    background.sizeDelta = {200, 200};
    background.gameObject().AddComponent<Image>();
    auto& stick = area.gameObject().AddComponent<Joystick>();
    stick.background = &background;
    auto& tank = GameObject::Create("tank").AddComponent<ThirdPersonControl>();
    tank._inputController = controller;
    tank._joystick = stick;
    tank.Awake();  // subscribes to the controller set just now
    // One letter per control, a capital for a tap and a small one for a move. The string thus
    // records who heard what and in which order, and a control that should stay silent shows up as
    // an extra letter.
    std::string heard;
    joystick->MouseTapEvent.Subscribe([&](Vector3) { heard += 'J'; });
    joystick->MouseMoveEvent.Subscribe([&](Vector3) { heard += 'j'; });
    slide->MouseTapEvent.Subscribe([&](float) { heard += 'S'; });
    slide->MouseMoveEvent.Subscribe([&](float) { heard += 's'; });
    tank.MouseTapEvent.Subscribe([&](Vector3) { heard += 'T'; });
    tank.MouseMoveEvent.Subscribe([&](Vector3) { heard += 't'; });
    Step();
    const Vector2 onStick = background.position();
    const Vector2 offUi = Screen(-1, 1);
    const struct {
        Vector2 press, dragTo;
        const char* heard;
        bool stickMoved;
    } cases[] = {
        {onStick, offUi, "Tt", true},     // dragged off the stick onto the world
        {offUi, onStick, "JSjs", false},  // dragged from the world across the stick
    };
    for (const auto& c : cases) {
        heard.clear();
        input->PressAt(c.press);
        Step();
        input->DragTo(c.dragTo);
        Step();
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(stick.Direction().magnitude() > 0.5f, c.stickMoved) << c.heard;
        // Ends the gesture before the next case, since the control a press began on keeps the
        // gesture until release. The stick must also spring back to zero, or the next case would
        // start with it deflected.
        input->Release();
        Step();
        EXPECT_LT(stick.Direction().magnitude(), 1e-6f);
    }
}

TEST_F(PointerControlsTest, PlaneIntersectionUnderThePointer) {
    camera->transform().SetPositionAndRotation({0, 10, -10}, Quaternion::Euler(45, 0, 0));
    GameObject& ground = GameObject::Create("ground");
    ground.transform().SetPosition({0, 1, 0});
    // A point chosen at the ground's height, y = 1, is projected to the screen. Casting the
    // pointer back onto that plane must return the same x and z.
    Vector3 s = camera->WorldToScreenPoint({2, 1, 3});
    input->MoveMouse({s.x, s.y});
    Step();
    Vector3 hit = InputHelper::GetPlaneYIntersection(*camera, ground.transform());
    EXPECT_NEAR(hit.x, 2, 1e-2f);
    EXPECT_FLOAT_EQ(hit.y, 1);
    EXPECT_NEAR(hit.z, 3, 1e-2f);

    // The camera now stands at the plane's own height and looks level, so the pointer's ray runs
    // along the plane and has no single crossing point. The result is then not finite, and a
    // caller has to test for that before using it.
    camera->transform().SetPositionAndRotation({0, 1, -10}, Quaternion::identity());
    input->MoveMouse({270, 480});
    Step();
    Vector3 parallel = InputHelper::GetPlaneYIntersection(*camera, ground.transform());
    EXPECT_FALSE(std::isfinite(parallel.z));
}

}  // namespace
