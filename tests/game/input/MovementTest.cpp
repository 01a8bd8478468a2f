#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Mathf.h"
#include "engine/packages/Joystick.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/input/Character.h"
#include "game/input/JoystickMovement.h"
#include "game/input/MouseInputController.h"
#include "game/input/SlideMovement.h"
#include "game/input/SnakeMovement.h"
#include "game/input/ThirdPersonMovement.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/VectorExpect.h"

using namespace engine;
using testing_support::ExpectNear;

namespace {

// The on-screen stick, held where a test puts it (the package's own pointer handling is tested
// with the package; without a background it leaves its input alone while dragged).
class HeldStick : public Joystick {
    ENGINE_COMPONENT(HeldStick)
    void Hold(Vector2 input) { _input = input; }
};

// One frame is one physics step of 0.02 s. The input plane is the camera's view: plane (x, z) is
// world (x, y) 20 units ahead. The ground's top is at y = -0.1, just out of reach of a body of
// height 2 standing at y = 1, and well inside its grounded line.
class MovementTest : public testing_support::HeadlessFixture {
protected:
    static constexpr float kStep = 0.02f;

    void SetUp() override {
        HeadlessFixture::SetUp();
        input = &ScriptedInput::Install();
    }
    void Build(const std::function<void(Scene&)>& more) {
        LoadScene("movers", [&](Scene& scene) {
            camera = &Camera::CreateMain();
            GameObject& ground = GameObject::Create("ground");
            ground.transform().SetPosition({0, -0.6f, 0});
            ground.AddComponent<BoxCollider>().SetSize({200, 1, 200});
            GameObject& g = GameObject::Create("input");
            controller = &g.AddComponent<MouseInputController>();
            controller->IsInputEnabled = true;
            more(scene);
        });
        Step(1, kStep);
    }
    // A floating capsule two units tall, upright, at `at`.
    Rigidbody& Body(const char* name, Vector3 at) {
        GameObject& g = GameObject::Create(name);
        g.transform().SetPosition(at);
        auto& capsule = g.AddComponent<CapsuleCollider>();
        capsule.SetHeight(2);
        auto& rb = g.AddComponent<Rigidbody>();
        rb.SetUseGravity(false);
        rb.SetAngularDrag(0);
        rb.SetConstraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
        return rb;
    }
    Vector2 Screen(float x, float z) {
        Vector3 s = camera->WorldToScreenPoint({x, z, 10});
        return {s.x, s.y};
    }
    void Frames(int n = 1) { Step(n, kStep); }

    ScriptedInput* input = nullptr;
    Camera* camera = nullptr;
    MouseInputController* controller = nullptr;
};

class JoystickMovementTest : public MovementTest {
protected:
    void Build(Vector3 at) {
        MovementTest::Build([&](Scene&) {
            control = &controller->gameObject().AddComponent<JoystickControl>();
            control->_inputController = controller;
            body = &Body("mover", at);
            mover = &body->gameObject().AddComponent<JoystickMovement>();
            mover->_joystickControl = control;
            mover->_rigidbody = body;
        });
    }
    JoystickControl* control = nullptr;
    Rigidbody* body = nullptr;
    JoystickMovement* mover = nullptr;
};

TEST_F(JoystickMovementTest, RunsAndTurnsAlongTheStickOnlyBetweenTapAndRelease) {
    Build({0, 1, 0});
    EXPECT_FALSE(mover->enabled());
    input->PressAt(Screen(0, 0));
    Frames();
    EXPECT_TRUE(mover->enabled());
    input->DragTo(Screen(3, 0));  // stick right, pulled past its radius: full speed
    Frames(40);
    // World right at the top speed of 2 (the curve holds its last value past 1).
    ExpectNear(body->velocity(), {2, 0, 0}, 1e-2f);
    EXPECT_GT(Vector3::Dot(body->transform().forward(), Vector3::right()), 0.999f);
    const float x = body->position().x;
    EXPECT_NEAR(x, 2 * kStep * 39, 0.1f);

    input->Release();
    Frames();
    EXPECT_FALSE(mover->enabled());
    Frames(10);
    EXPECT_NEAR(body->position().x, x + 2 * kStep, 0.05f);  // the release's own step, then still
}

TEST_F(JoystickMovementTest, ReleaseStopsDeadOnTheGroundButKeepsFallingInTheAir) {
    struct Case {
        float height;
        float verticalAfter;
    };
    for (Case c : {Case{1, 0}, Case{6, -3}}) {
        Build({0, c.height, 0});
        input->PressAt(Screen(0, 0));
        Frames();
        input->DragTo(Screen(0, 1));  // stick up: world +z
        Frames(10);
        body->SetVelocity({body->velocity().x, -3, body->velocity().z});
        input->Release();
        Frames();
        ExpectNear(body->velocity(), {0, c.verticalAfter, 0}, 1e-3f);
        EXPECT_LT(body->angularVelocity().magnitude(), 1e-4f) << c.height;
    }
}

TEST_F(JoystickMovementTest, InsideTheDeadZoneItBrakesWithoutTurning) {
    Build({0, 1, 0});
    input->PressAt(Screen(0, 0));
    Frames();
    body->SetVelocity({0, 0, 3});
    input->DragTo(Screen(0.05f, 0));  // inside the 0.1 dead zone
    Frames(2);  // the control hears of the drag after the frame's step
    EXPECT_FALSE(control->HasMoved());
    // The commanded speed along the stick: curve(0.05 / 1.25) × 2.
    ExpectNear(body->velocity(), {0.08f, 0, 0}, 1e-3f);
    ExpectNear(body->transform().forward(), Vector3::forward(), 1e-5f);
}

class ThirdPersonMovementTest : public MovementTest {
protected:
    void Build() {
        MovementTest::Build([&](Scene&) {
            body = &Body("tank", {0, 1, 0});
            // The stick covers the screen: the tank hears only presses that begin on it.
            RectTransform& area =
                RectTransform::Create("stick", Canvas::Create().GetComponent<RectTransform>());
            area.anchorMin = {0, 0};
            area.anchorMax = {1, 1};
            area.sizeDelta = {0, 0};
            area.gameObject().AddComponent<Image>();
            stick = &area.gameObject().AddComponent<HeldStick>();
            control = &body->gameObject().AddComponent<ThirdPersonControl>();
            control->_inputController = controller;
            control->_joystick = stick;
            mover = &body->gameObject().AddComponent<ThirdPersonMovement>();
            mover->_thirdPersonControl = control;
            mover->_rigidbody = body;
        });
    }
    void Drive(Vector2 stickInput) {
        stick->Hold(stickInput);
        input->PressAt(Screen(0, 0));
        Frames();
        input->DragTo(Screen(0.5f, 0));
        Frames(2);  // the control hears of the drag after the frame's step
    }
    Rigidbody* body = nullptr;
    HeldStick* stick = nullptr;
    ThirdPersonControl* control = nullptr;
    ThirdPersonMovement* mover = nullptr;
};

TEST_F(ThirdPersonMovementTest, ControlDropsBackwardInputAndTurnsWithItsOwnHeading) {
    Build();
    mover->_maxRotateAngle = 0;  // keep the heading still
    body->SetRotation(Quaternion::Euler(0, 90, 0));
    Frames();
    Drive({0.6f, 0.8f});
    ExpectNear(control->ArrowVector(), {0.75f, 0, 1});
    ExpectNear(control->Direction(), {0.8f, 0, -0.6f});
    ExpectNear(control->UIJoystickDirection(), {0.6f, 0.8f, 0});

    stick->Hold({0, -1});
    input->DragTo(Screen(0.7f, 0));
    Frames();
    ExpectNear(control->ArrowVector(), Vector3::zero(), 1e-6f);
    ExpectNear(control->Direction(), Vector3::zero(), 1e-6f);
    controller->IsInputEnabled = false;
    ExpectNear(control->UIJoystickDirection(), Vector3::zero(), 1e-6f);
}

TEST_F(ThirdPersonMovementTest, StickStraightDownBacksUpWithoutTurning) {
    Build();
    Drive({0, -1});
    Frames(20);
    EXPECT_FALSE(control->HasMoved());
    ExpectNear(body->velocity(), {0, 0, -2}, 1e-3f);
    EXPECT_LT(body->angularVelocity().magnitude(), 1e-6f);
    ExpectNear(body->transform().forward(), Vector3::forward(), 1e-5f);
}

TEST_F(ThirdPersonMovementTest, SidewaysPullSpinsByTheBlendedTurnAndDrivesAlongTheHeading) {
    // The turn of one step: 5 degrees × (1 − e^(−0.02 × 35)), used as radians per second.
    const float theta = 5 * (1 - std::exp(-kStep * 35));
    for (float side : {1.0f, -1.0f}) {
        Build();
        Drive({side, 0.5f});
        // The spin as the mover set it (the body has no angular drag).
        EXPECT_NEAR(body->angularVelocity().y, side * theta, 1e-3f) << side;
        Frames(10);
        const Vector3 f = body->transform().forward();
        EXPECT_GT(f.x * side, 0.3f) << side;
        // Half the stick forward: half the speed, along the current heading.
        const Vector3 v = body->velocity();
        EXPECT_NEAR(Vector3(v.x, 0, v.z).magnitude(), 1, 0.05f) << side;
        EXPECT_TRUE(mover->IsGrounded());
        input->Release();
        Frames();
    }
}

TEST_F(ThirdPersonMovementTest, ReleaseRefreshesGroundedAndStops) {
    Build();
    Drive({0, 1});
    Frames(5);
    body->SetPosition({0, 8, 0});
    body->SetVelocity({0, -1, 2});
    input->Release();
    Frames();
    EXPECT_FALSE(mover->IsGrounded());
    ExpectNear(body->velocity(), {0, -1, 0});
}

class SlideMovementTest : public MovementTest {
protected:
    void Build(float sensitivity) {
        MovementTest::Build([&](Scene&) {
            slide = &controller->gameObject().AddComponent<SlideControl>();
            slide->_inputController = controller;
            slide->_sensitivity = sensitivity;
            body = &Body("slider", {0, 1, 0});
            mover = &body->gameObject().AddComponent<SlideMovement>();
            mover->_slideControl = slide;
            mover->_rigidbody = body;
        });
    }
    SlideControl* slide = nullptr;
    Rigidbody* body = nullptr;
    SlideMovement* mover = nullptr;
};

TEST_F(SlideMovementTest, FollowsTheSlidesChangeAndHaltsWhenThePointerIsStill) {
    Build(2);
    input->PressAt(Screen(0, 0));
    Frames();
    EXPECT_TRUE(mover->ShouldMove());
    input->DragTo(Screen(1, 3));  // only the sideways part slides
    Frames();
    EXPECT_NEAR(body->velocity().x, 2 / kStep, 1e-2f);
    EXPECT_NEAR(body->position().x, 2, 1e-3f);
    Frames();  // pointer still
    ExpectNear(body->velocity(), Vector3::zero(), 1e-5f);
    input->DragTo(Screen(0.5f, 0));
    Frames();
    EXPECT_NEAR(body->position().x, 1, 1e-3f);
    input->Release();
    Frames();
    EXPECT_FALSE(mover->ShouldMove());
    ExpectNear(body->velocity(), Vector3::zero(), 1e-6f);
}

class SnakeMovementTest : public MovementTest {
protected:
    void Build(int beginSize) {
        MovementTest::Build([&](Scene& scene) {
            GameObject& part = scene.CreateTemplate("part");
            GameObject& g = GameObject::Create("snake");
            head = &GameObject::Create("head", g.transform()).transform();
            snake = &g.AddComponent<SnakeMovement>();
            snake->bodyParts = {head};
            snake->beginSize = beginSize;
            snake->bodytemplates = part;
            snake->_MouseInputController = controller;
        });
    }
    Transform* head = nullptr;
    SnakeMovement* snake = nullptr;
};

TEST_F(SnakeMovementTest, GrowsOnQFromTheTailAndRunsTwiceAsFastOnW) {
    Build(3);
    ASSERT_EQ(snake->bodyParts.size(), 3u);
    EXPECT_EQ(snake->bodyParts[2]->parent(), &snake->transform());
    const float z = head->position().z;
    input->KeyDown(KeyCode::W);
    input->KeyDown(KeyCode::Q);
    Frames(4);
    input->KeyUp(KeyCode::Q);
    Frames(6);
    EXPECT_EQ(snake->bodyParts.size(), 7u);
    EXPECT_NEAR(head->position().z - z, 2 * 1 * kStep * 10, 1e-4f);
    input->KeyUp(KeyCode::W);
    Frames(5);
    EXPECT_NEAR(head->position().z - z, 2 * kStep * 10 + kStep * 5, 1e-4f);
    EXPECT_EQ(snake->bodyParts.size(), 7u);  // never shrinks
}

TEST_F(SnakeMovementTest, PartsCloseAtMostHalfTheirGapAFrame) {
    Build(1);
    GameObject& far = GameObject::Create("far", snake->transform());
    far.transform().SetPosition({6, 0, -10});
    GameObject& near = GameObject::Create("near", snake->transform());
    near.transform().SetPosition({6, 0, -20});
    snake->bodyParts.push_back(far.transform());
    snake->bodyParts.push_back(near.transform());
    Frames();
    // The leader has moved before its follower does: the head first, then "far" half-way to it,
    // then "near" half-way to where "far" now stands.
    const Vector3 farAt = Vector3::Lerp({6, 0, -10}, head->position(), 0.5f);
    ExpectNear(far.transform().position(), farAt, 1e-4f);
    ExpectNear(near.transform().position(), Vector3::Lerp({6, 0, -20}, farAt, 0.5f), 1e-4f);
    for (int i = 0; i < 200; ++i) Frames();
    // A part settles where its closing per frame, v·dt·gap²/minDistance, matches the leader's
    // pace v·dt: it closes from a gap of √0.25, so after its move it trails by 0.5 − 0.02.
    EXPECT_NEAR(Vector3::Distance(near.transform().position(), far.transform().position()), 0.48f, 1e-3f);
    EXPECT_NEAR(Vector3::Distance(far.transform().position(), head->position()), 0.48f, 1e-3f);
}

TEST_F(SnakeMovementTest, DraggingShiftsTheHeadTheOtherWayFromWhereTheFingerWentDown) {
    Build(1);
    input->PressAt(Screen(3, 0));  // a first touch far off centre: no jump
    Frames();
    EXPECT_NEAR(head->position().x, 0, 1e-5f);
    input->DragTo(Screen(4, 0));
    Frames();
    EXPECT_NEAR(head->position().x, -1, 1e-3f);
    input->Release();
    Frames();
    input->PressAt(Screen(-2, 0));
    Frames();
    input->DragTo(Screen(-2.5f, 0));
    Frames();
    EXPECT_NEAR(head->position().x, -0.5f, 1e-3f);
}

class CharacterTest : public MovementTest {
protected:
    void Build(bool useRigidbody) {
        MovementTest::Build([&](Scene&) {
            body = &Body("hero", {0, 1, 0});
            character = &body->gameObject().AddComponent<Character>();
            character->_moveSpeed = 3;
            character->_rotateSpeed = 90;
            character->_useRigidbody = useRigidbody;
        });
    }
    Rigidbody* body = nullptr;
    Character* character = nullptr;
};

TEST_F(CharacterTest, ArrowsDriveAndTurnThroughTheTransformOrTheBody) {
    for (bool useRigidbody : {false, true}) {
        Build(useRigidbody);
        input->KeyDown(KeyCode::UpArrow);
        Frames(10);
        EXPECT_NEAR(body->position().z, 3 * kStep * 10, 1e-3f) << useRigidbody;
        if (useRigidbody) ExpectNear(body->velocity(), {0, 0, 3});
        input->KeyUp(KeyCode::UpArrow);
        input->KeyDown(KeyCode::RightArrow);
        input->KeyDown(KeyCode::LeftArrow);  // right wins
        Frames(10);
        EXPECT_NEAR(body->transform().eulerAngles().y, 90 * kStep * 10, 1e-2f) << useRigidbody;
        ExpectNear(body->velocity(), Vector3::zero(), 1e-5f);
        input->KeyUp(KeyCode::RightArrow);
        input->KeyUp(KeyCode::LeftArrow);
        input->KeyDown(KeyCode::DownArrow);
        const Vector3 at = body->position();
        Frames(5);
        const Vector3 moved = body->position() - at;
        // Backward along the turned heading: 18 degrees right of forward, reversed.
        EXPECT_LT(moved.z, 0) << useRigidbody;
        EXPECT_LT(moved.x, 0) << useRigidbody;
        input->KeyUp(KeyCode::DownArrow);
        Frames();
    }
}

}  // namespace
