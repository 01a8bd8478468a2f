/*
 * Drives a joystick on a canvas with scripted presses and drags, then compares its input, axis
 * readings and handle position with hand-worked values. The fixture builds the widgets in a fresh
 * scene, and a probe subclass notes what its overrides see before passing control to the base.
 * Each scripted gesture is followed by a Step before its results are read.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/ScriptedInput.h"
#include "engine/packages/Joystick.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

// A joystick that records what its overrides see, the way launch joysticks extend the base.
class ProbeJoystick : public Joystick {
    ENGINE_COMPONENT(ProbeJoystick)
    std::vector<Vector2> inputAtRelease;
    int handled = 0;
    // The input is noted before the base call because the base clears it; the other way round
    // every note would be zero.
    void OnPointerUp(PointerEventData& e) override {
        inputAtRelease.push_back(input());
        Joystick::OnPointerUp(e);
    }

protected:
    void HandleInput(float magnitude, Vector2 normalised, Vector2 radius) override {
        ++handled;
        Joystick::HandleInput(magnitude, normalised, radius);
    }
};

class JoystickTest : public testing_support::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        Screen::SetSize(540, 960);  // canvas scale 0.5
        input = &ScriptedInput::Install();
        LoadScene("joy", [&](Scene&) {
            Canvas& canvas = Canvas::Create();
            RectTransform& area = RectTransform::Create("area", canvas.GetComponent<RectTransform>());
            // Anchors at both corners with no extra size stretch the area over its parent, so
            // presses at the screen centre land inside it.
            area.anchorMin = {0, 0};
            area.anchorMax = {1, 1};
            area.sizeDelta = {0, 0};
            area.gameObject().AddComponent<Image>().color = Color::clear();
            RectTransform& bg = RectTransform::Create("background", &area);
            bg.sizeDelta = {400, 400};  // radius 200 canvas units = 100 pixels
            bg.gameObject().AddComponent<Image>();
            RectTransform& handle = RectTransform::Create("handle", &bg);
            handle.sizeDelta = {100, 100};
            joystick = &area.gameObject().AddComponent<ProbeJoystick>();
            joystick->background = &bg;
            joystick->handle = &handle;
        });
        Step();
    }
    ScriptedInput* input = nullptr;
    ProbeJoystick* joystick = nullptr;
    // Half of the 540 by 960 screen, which is where the background sits, so drag offsets in pixels
    // are measured from here.
    const Vector2 centre{270, 480};
};

TEST_F(JoystickTest, InputIsTheOffsetOverTheRadiusLimitedToOneWithADeadZone) {
    struct Case {
        Vector2 offset;
        float deadZone;
        Vector2 expected;
    };
    const Case cases[] = {
        {{50, 0}, 0, {0.5f, 0}},       {{0, -100}, 0, {0, -1}},
        {{300, 400}, 0, {0.6f, 0.8f}},  // five radii out: normalised
        {{10, 0}, 0.2f, {0, 0}},        // 0.1 inside a 0.2 dead zone
        {{20, 0}, 0.2f, {0, 0}},        // exactly on it: still zero
        {{30, 0}, 0.2f, {0.3f, 0}},
    };
    for (const Case& c : cases) {
        // Input past the dead zone is not rescaled: 30 of 100 pixels with a zone of 0.2 stays 0.3.
        joystick->SetDeadZone(c.deadZone);
        // The press is a pixel off centre on both axes, which shows that input is measured from
        // the background's centre: a drag to 50 gives 0.5, not 0.49.
        input->PressAt(centre + Vector2(1, 1));
        input->DragTo(centre + c.offset);
        Step();
        EXPECT_NEAR(joystick->input().x, c.expected.x, 1e-4) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(joystick->input().y, c.expected.y, 1e-4);
        EXPECT_LE(joystick->input().magnitude(), 1.0f + 1e-5f);
        input->Release();
        Step();
    }
    EXPECT_GT(joystick->handled, 0);
}

TEST_F(JoystickTest, ReleaseClearsTheInputAfterTheOverridesReadIt) {
    input->PressAt(centre);
    input->DragTo(centre + Vector2(0, 60));
    Step();
    Vector2 handlePos = joystick->handle->anchoredPosition;
    EXPECT_NEAR(handlePos.y, 0.6f * 200, 1e-3);  // input × radius in canvas units
    input->Release();
    Step();
    ASSERT_EQ(joystick->inputAtRelease.size(), 1u);
    EXPECT_NEAR(joystick->inputAtRelease[0].y, 0.6f, 1e-4);
    EXPECT_EQ(joystick->input(), Vector2(0, 0));
    EXPECT_EQ(joystick->handle->anchoredPosition, Vector2(0, 0));
}

TEST_F(JoystickTest, AxisOptionsSnappingAndHandleRange) {
    joystick->axisOptions = AxisOptions::Horizontal;
    input->PressAt(centre);
    input->DragTo(centre + Vector2(40, 70));
    Step();
    // 40 of 100 pixels gives 0.4, and the larger vertical offset of 70 is dropped.
    EXPECT_NEAR(joystick->Horizontal(), 0.4f, 1e-4);
    EXPECT_FLOAT_EQ(joystick->Vertical(), 0);
    input->Release();
    Step();

    joystick->axisOptions = AxisOptions::Both;
    joystick->snapX = joystick->snapY = true;
    // A negative range is stored by its size, so -0.5 reads back as 0.5.
    joystick->SetHandleRange(-0.5f);
    EXPECT_FLOAT_EQ(joystick->HandleRange(), 0.5f);
    input->PressAt(centre);
    input->DragTo(centre + Vector2(30, 10));  // 18 degrees from the x axis: horizontal only
    Step();
    EXPECT_FLOAT_EQ(joystick->Horizontal(), 1);
    EXPECT_FLOAT_EQ(joystick->Vertical(), 0);
    // Snapping changes the axis readings but not the handle: the raw 0.3 times 200 units times the
    // range 0.5 puts it at 30.
    EXPECT_NEAR(joystick->handle->anchoredPosition.x, 0.3f * 200 * 0.5f, 1e-3);
    input->DragTo(centre + Vector2(-30, -30));  // diagonal: both
    Step();
    EXPECT_FLOAT_EQ(joystick->Horizontal(), -1);
    EXPECT_FLOAT_EQ(joystick->Vertical(), -1);
}

TEST_F(JoystickTest, ScreenPointToAnchoredPositionPutsTheBackgroundUnderThePoint) {
    Vector2 target{100, 200};
    joystick->background->anchoredPosition = joystick->ScreenPointToAnchoredPosition(target);
    Vector3 p = joystick->background->position();
    EXPECT_NEAR(p.x, target.x, 1e-3);
    EXPECT_NEAR(p.y, target.y, 1e-3);
}

}  // namespace
