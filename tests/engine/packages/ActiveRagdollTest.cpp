// The active ragdoll on a small jointed body: a kinematic root and an arm held out sideways,
// built as siblings under one container the way the fighter is.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/packages/ActiveRagdoll.h"
#include "engine/physics/HingeJoint.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

// Each test calls Build itself, since the layout differs between cases. The pointers refer to the
// latest build only.
class ActiveRagdollTest : public PhysicsFixture {
protected:
    // The root at the origin; the arm reaches 1.2 to its right from a hinge at the root's edge.
    void Build(bool siblings = true) {
        GameObject& container = Object("Body", {0, 5, 0});
        root = &Object("Root", {0, 5, 0});
        root->transform().SetParent(&container.transform());
        root->AddComponent<BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
        auto& rootBody = root->AddComponent<Rigidbody>();
        // Kinematic, so the root neither falls nor gives way, and the hinge angle depends on the
        // arm alone.
        rootBody.SetKinematic(true);
        GameObject& arm = Object("Arm", {0.85f, 5, 0});
        arm.transform().SetParent(siblings ? &container.transform() : &root->transform());
        arm.AddComponent<BoxCollider>().SetSize({1.2f, 0.2f, 0.2f});
        auto& armBody = arm.AddComponent<Rigidbody>();
        armBody.SetMass(0.5f);
        // Leaves the arm movement in the XY plane and rotation about Z, the same axis the hinge
        // turns on.
        armBody.SetConstraints(RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotationX |
                               RigidbodyConstraints::FreezeRotationY);
        hinge = &arm.AddComponent<HingeJoint>();
        hinge->SetConnectedBody(&rootBody);
        // In the arm's own space: its centre is at x 0.85, so the anchor lies at 0.85 - 0.6 =
        // 0.25, which is both the arm's inner end and the edge of the 0.5 wide root.
        hinge->SetAnchor({-0.6f, 0, 0});
        hinge->SetAxis({0, 0, 1});
        hinge->SetUseLimits(true);
        // Angle 0 is the pose as built. Hanging straight down is -90, inside the range, so the
        // limits do not hold up a limp arm.
        hinge->SetLimits({-120, 80});
        ragdoll = &root->AddComponent<ActiveRagdoll>();
        // Beside the root, the arm can only be reached through the container. Under the root,
        // `body` stays unset and the joint must still be found.
        if (siblings) ragdoll->body = &container;
    }
    GameObject* root = nullptr;
    HingeJoint* hinge = nullptr;
    ActiveRagdoll* ragdoll = nullptr;
};

TEST_F(ActiveRagdollTest, HoldsTheBuiltPoseAgainstGravityAtWeightOneAndHangsAtZero) {
    struct Case {
        bool siblings;
        // Half weight must hold too: the arm may not sag in proportion to the weight.
        float weight;
        bool holds;
    } cases[] = {{true, 1, true}, {false, 1, true}, {true, 0, false}, {true, 0.5f, true}};
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "siblings " << c.siblings << ", weight " << c.weight);
        LoadScene("ragdoll" + std::to_string(run++), [](Scene&) {});
        Build(c.siblings);
        ragdoll->SetMappingWeight(c.weight);
        StepPhysics(100);
        ASSERT_TRUE(hinge->IsBuilt());
        EXPECT_EQ(ragdoll->jointCount(), 1u);
        if (c.holds) {
            EXPECT_NEAR(hinge->angle(), 0, 5) << "held out sideways";
        } else {
            // Rest is at -90; the margin of 20 degrees allows for an arm still swinging.
            EXPECT_LT(hinge->angle(), -70) << "hanging down";
            // A motor left on with a target speed of zero could still brake the fall, so it has to
            // be off.
            EXPECT_FALSE(hinge->useMotor()) << "no drive at all";
        }
        EXPECT_FALSE(hinge->useSpring()) << "the servo is the one drive";
    }
}

TEST_F(ActiveRagdollTest, TheWeightCanDropAndComeBackWhileRunning) {
    Build();
    StepPhysics(50);
    EXPECT_NEAR(hinge->angle(), 0, 5);
    ragdoll->SetMappingWeight(0);
    StepPhysics(100);
    EXPECT_LT(hinge->angle(), -70);
    ragdoll->SetMappingWeight(-3);  // clamped
    EXPECT_EQ(ragdoll->mappingWeight(), 0);
    // The arm has to be raised about 90 degrees from hanging, not merely kept where it was.
    ragdoll->SetMappingWeight(1);
    StepPhysics(100);
    EXPECT_NEAR(hinge->angle(), 0, 5) << "lifted back";
}

TEST_F(ActiveRagdollTest, FollowsTheAnimatorsPoseWithinTheHingesLimits) {
    Build();
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("up").AddParameter("over");
    // Poses name the part by its object's name and give the hinge angle in degrees. -30 and 60 lie
    // within the limits, 170 is 90 past the upper one.
    c->SetPose("rest", Pose{{{"Arm", -30}}}).SetPose("up", Pose{{{"Arm", 60}}}).SetPose("over", Pose{{{"Arm", 170}}});
    c->AddTransition("rest", "up", {{"up", true}});
    c->AddTransition("up", "over", {{"over", true}});
    auto& animator = root->AddComponent<Animator>();
    animator.controller = c;
    ragdoll->animator = &animator;
    StepPhysics(100);
    // Not 0, so this tells following the animator from holding the built pose.
    EXPECT_NEAR(hinge->angle(), -30, 5);
    animator.SetBool("up", true);
    StepPhysics(100);
    EXPECT_NEAR(hinge->angle(), 60, 5) << "raised against gravity";
    // "over" can be entered only from "up", so the earlier switch has to come first.
    animator.SetBool("over", true);
    StepPhysics(100);
    EXPECT_NEAR(hinge->angle(), 80, 3) << "held at the upper limit";
    // Aiming past the limit would have the servo ask for its fastest turn into it.
    EXPECT_LT(std::abs(hinge->motor().targetVelocity), 60) << "the servo aims at the limit";
}

}  // namespace
}  // namespace physics_test
