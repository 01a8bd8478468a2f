/*
 * Feeds scripted keys, pointer presses and raw fingers into the input system and checks what game
 * code reads from Input. Events are sent between frames, and a Step then turns them into that
 * frame's state, so most reads come after a Step. The frame lengths are chosen so that the axis
 * values can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

class InputTest : public testing_support::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        // Installed before the scene loads and the first frame runs, so each test starts from a
        // settled frame with no keys or fingers down.
        input = &ScriptedInput::Install();
        LoadScene("empty", [](Scene&) {});
        Step();
    }
    ScriptedInput* input = nullptr;
};

TEST_F(InputTest, AxesMoveSmoothlyToTheirKeysAndSnapWhenReversed) {
    input->KeyDown(KeyCode::RightArrow);
    Step(1, 0.1);
    // The axis moves 3 units per second, so 0.1 s gives 0.3. Five more such steps would pass 1,
    // where it stops.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-4);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1);
    Step(5, 0.1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1);
    // Reversing passes through zero at once, then builds up the other way.
    input->KeyUp(KeyCode::RightArrow);
    input->KeyDown(KeyCode::A);
    Step(1, 0.1);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-4);
    input->KeyUp(KeyCode::A);
    Step(1, 0.05);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.15f, 1e-4);  // falls back at the same rate
    input->KeyDown(KeyCode::W);
    input->KeyDown(KeyCode::S);  // both directions cancel
    Step(1, 0.1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 0);
    // An axis name that isn't known reads as 0 and logs a warning with the name in it.
    EXPECT_FLOAT_EQ(Input::GetAxis("Sideways"), 0);
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "Sideways"));
}

TEST_F(InputTest, KeysArePressedForOneFrameAndHeldUntilReleased) {
    input->KeyDown(KeyCode::Space);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    input->KeyUp(KeyCode::Space);
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

TEST_F(InputTest, MouseIsFingerZeroAndTouchesTakeTheLowestFreeIds) {
    input->PressAt({10, 20});
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    input->DragTo({30, 20});
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The difference between the two pointer positions, 30 - 10 in x.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(20, 0));
    EXPECT_EQ(Vector2(Input::mousePosition()), Vector2(30, 20));

    // A real second finger gets id 1; after the mouse lets go, a new finger gets 0 and is the mouse.
    InputSystem::Get().FingerDown(777, {100, 100});
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    input->Release();
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // The lifted finger is still listed in the frame that reports its release, so the count drops
    // to 1 only a frame later. That frees id 0 for the next finger.
    Step();
    EXPECT_EQ(Input::touchCount(), 1);
    InputSystem::Get().FingerDown(888, {200, 300});
    Step();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Vector2(Input::mousePosition()), Vector2(200, 300));

    // Losing focus lets go of everything.
    InputSystem::Get().ReleaseAll();
    // The button reads as released at once, without a Step, while the touches get two frames to
    // run out.
    EXPECT_FALSE(Input::GetMouseButton(0));
    Step();
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, PressAndReleaseInOneFrameAreBothSeenInOrder) {
    input->PressAt({5, 5});
    input->Release();
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // Both edges fall in one frame, so the two flags can't tell which came first. The event list
    // keeps the order.
    ASSERT_EQ(Input::pointerEvents().size(), 2u);
    EXPECT_EQ(Input::pointerEvents()[0].kind, PointerEvent::Kind::Down);
    EXPECT_EQ(Input::pointerEvents()[1].kind, PointerEvent::Kind::Up);
}

}  // namespace
