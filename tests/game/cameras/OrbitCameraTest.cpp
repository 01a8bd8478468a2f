/*
 * Tests an orbit camera that circles a focus object, with scripted key presses in place of real
 * input. Build installs the input, then creates the focus and the camera, and tests change the
 * camera's settings through its callback. Travel moves the focus a little before each frame, which
 * is what drives the automatic yaw, while Step alone lets time pass. The checks read the smoothed
 * focus point, the orbit angles and the resulting transform.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "game/cameras/OrbitCamera.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

class OrbitCameraTest : public testing_support::HeadlessFixture {
protected:
    void Build(const std::function<void(OrbitCamera&)>& setUp = {}) {
        input = &ScriptedInput::Install();
        LoadScene("orbit", [&](Scene&) {
            focus = &GameObject::Create("focus").transform();
            orbit = &GameObject::Create("camera").AddComponent<OrbitCamera>();
            orbit->focus = focus;
            // Calling an empty std::function throws, so the default argument has to be skipped.
            if (setUp) setUp(*orbit);
        });
    }
    // Moves the focus by `step` before each of `frames` frames.
    void Travel(Vector3 step, int frames) {
        for (int i = 0; i < frames; ++i) {
            focus->SetPosition(focus->position() + step);
            Step();
        }
    }
    ScriptedInput* input = nullptr;
    Transform* focus = nullptr;
    OrbitCamera* orbit = nullptr;
};

TEST_F(OrbitCameraTest, SitsAtTheDistanceAlongItsOrbitAngles) {
    Build();
    Step();
    Vector3 forward = Quaternion::Euler(45, 0, 0) * Vector3::forward();
    // The camera backs off 5 units against its view direction. At a pitch of 45 that is about (0,
    // 3.54, -3.54), above and behind the focus.
    Vector3 expected = forward * -5;
    EXPECT_LT(Vector3::Distance(orbit->transform().position(), expected), 1e-4f);
    EXPECT_LT(Quaternion::Angle(orbit->transform().rotation(), Quaternion::Euler(45, 0, 0)), 1e-3f);
}

TEST_F(OrbitCameraTest, FocusPointMovesOnlyPastTheFreeRadius) {
    // Centering is off so that the slow drift does not blur the effect of the radius.
    Build([](OrbitCamera& o) { o.focusCentering = 0; });
    Step();
    focus->SetPosition({0.5f, 0, 0});
    Step();
    EXPECT_LT(orbit->FocusPoint().magnitude(), 1e-6f);
    focus->SetPosition({3, 0, 0});
    Step();
    // The focus point is pulled just far enough to stay one radius behind: 3 - 1 = 2.
    EXPECT_NEAR(orbit->FocusPoint().x, 2, 1e-5f);
}

TEST_F(OrbitCameraTest, FocusPointDriftsBackHalfWayEachSecond) {
    Build();
    Step();
    focus->SetPosition({0.8f, 0, 0});
    Step(60);
    // The focus stays inside the free radius, so only centering closes the gap: 0.8, then 0.4,
    // then 0.2.
    EXPECT_NEAR(0.8f - orbit->FocusPoint().x, 0.4f, 0.01f);
    Step(60);
    EXPECT_NEAR(0.8f - orbit->FocusPoint().x, 0.2f, 0.01f);
}

TEST_F(OrbitCameraTest, TravelAlignsTheYawBehindTheDirection) {
    struct Case {
        Vector3 step;
        float heading;
    };
    for (Case c : {Case{{0.2f, 0, 0}, 90}, Case{{-0.2f, 0, 0}, 270}}) {
        Build([](OrbitCamera& o) {
            o.alignDelay = 0;
            // With no free radius the focus point takes on the full movement of each frame, which
            // gives the yaw a direction to follow.
            o.focusRadius = 0;
        });
        Step();
        Travel(c.step, 400);
        EXPECT_NEAR(orbit->orbitAngles.y, c.heading, 0.1f);
        EXPECT_NEAR(orbit->transform().eulerAngles().y, c.heading, 0.1f);
    }
}

TEST_F(OrbitCameraTest, CreepingFocusNeverTriggersAlignment) {
    Build([](OrbitCamera& o) {
        o.alignDelay = 0;
        o.focusRadius = 0;
    });
    Step();
    // The focus covers 0.108 in all, but each frame's 0.0009 is too small to count as a direction.
    Travel({0.0009f, 0, 0}, 120);
    EXPECT_FLOAT_EQ(orbit->orbitAngles.y, 0);
}

TEST_F(OrbitCameraTest, ManualTurnBlocksAlignmentForTheDelay) {
    Build([](OrbitCamera& o) {
        o.alignDelay = 1;
        o.focusRadius = 0;
    });
    Step();
    input->KeyDown(KeyCode::RightArrow);
    Step(20);
    input->KeyUp(KeyCode::RightArrow);
    Step(20);  // the axis settles back to 0
    const float yawAfterTurn = orbit->orbitAngles.y;
    EXPECT_GT(yawAfterTurn, 1.0f);
    // The delay runs from the last manual input, and the axis was still settling after the key was
    // released.
    Travel({0, 0, -0.2f}, 40);  // heading 180, still inside the delay
    EXPECT_FLOAT_EQ(orbit->orbitAngles.y, yawAfterTurn);
    Travel({0, 0, -0.2f}, 60);
    EXPECT_GT(orbit->orbitAngles.y, yawAfterTurn + 1);
}

TEST_F(OrbitCameraTest, PitchStaysInItsRangeAfterATurn) {
    Build();
    Step();
    input->KeyDown(KeyCode::UpArrow);
    Step(120);
    // The pitch starts at 45 and must stop exactly on the limit, then travel the full 90 degrees
    // down to the other one.
    EXPECT_FLOAT_EQ(orbit->orbitAngles.x, 60);
    input->KeyUp(KeyCode::UpArrow);
    input->KeyDown(KeyCode::DownArrow);
    Step(240);
    EXPECT_FLOAT_EQ(orbit->orbitAngles.x, -30);
}

TEST_F(OrbitCameraTest, GetAngleCoversTheFullCircle) {
    EXPECT_NEAR(OrbitCamera::GetAngle({0, 1}), 0, 1e-4f);
    EXPECT_NEAR(OrbitCamera::GetAngle({1, 0}), 90, 1e-4f);
    EXPECT_NEAR(OrbitCamera::GetAngle({0, -1}), 180, 1e-4f);
    // An arc cosine alone gives 90 for both sideways directions; the sign of the first component
    // has to separate them.
    EXPECT_NEAR(OrbitCamera::GetAngle({-1, 0}), 270, 1e-4f);
}

}  // namespace
