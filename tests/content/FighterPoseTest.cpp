// The fighter's active ragdoll: the built fighter holds its animated pose against gravity and
// hangs when the mapping weight drops to 0.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/fighters/FighterPrefab.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "game/fighters/HumanoidAnimationController.h"
#include "game/fighters/HumanoidController.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

class FighterPoseTest : public testing_support::HeadlessFixture {
protected:
    // A lone player fighter standing on the ground (its hips start kinematic, so it stays where it was
// built).
    void SetUp() override {
        HeadlessFixture::SetUp();
        LoadScene("pose", [&](Scene&) {
            content::ConfigureFighterLayers();
            auto& arena = GameObject::Create("Arena");
            // Ground just under the feet, so that the fighter stands.
            auto& ground = GameObject::Create("Ground", arena.transform());
            ground.SetTag("ground");
            ground.transform().SetPosition({0, 2.4f, 0});
            ground.AddComponent<BoxCollider>().SetSize({20, 1, 2});
            fighter = &content::BuildFighter(arena.transform(), true, {0, 5}, {});
        });
        animator = fighter->GetComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        for (HingeJoint* h : fighter->transform().parent()->gameObject().GetComponentsInChildren<HingeJoint>())
            hinges.push_back(h);
        ASSERT_EQ(hinges.size(), 12u);
    }
    HingeJoint& Hinge(const std::string& part) {
        for (HingeJoint* h : hinges)
            if (h->gameObject().GetName() == part) return *h;
        ADD_FAILURE() << "no part " << part;
        return *hinges.front();
    }
    // The largest miss of any part from its target in the animator's pose.
    float WorstMiss() {
        float worst = 0;
        for (HingeJoint* h : hinges)
            worst = std::max(worst, std::abs(h->angle() - animator->currentPose().Angle(h->gameObject().GetName())));
        return worst;
    }
    HumanoidController* fighter = nullptr;
    Animator* animator = nullptr;
    std::vector<HingeJoint*> hinges;
};

TEST_F(FighterPoseTest, HoldsTheGuardAgainstGravityAndSlumpsWithoutTheRagdollsWeight) {
    Step(120);
    ASSERT_EQ(animator->currentState(), "idle");
    EXPECT_LT(animator->currentPose().Angle("LowerArm.L"), -90) << "the guard holds the forearms up";
    EXPECT_LT(WorstMiss(), 8);

    fighter->ChangeMappingWeight(0);
    Step(120);
    // Let go, the forearms fall from above the elbows to hang below them.
    EXPECT_GT(Hinge("LowerArm.L").angle(), -60);
    EXPECT_LT(Hinge("LowerArm.R").angle(), 60);
    EXPECT_GT(WorstMiss(), 60);

    fighter->ChangeMappingWeight(1);
    Step(120);
    EXPECT_LT(WorstMiss(), 8) << "back in the guard";
}

TEST_F(FighterPoseTest, ALaunchTucksTheArmsAndLandingCrouches) {
    std::vector<std::string> states;
    animator->stateChanged += [&](const std::string&, const std::string& to) { states.push_back(to); };
    Step(90);
    ASSERT_EQ(animator->currentState(), "idle");
    HumanoidAnimationController* animation = fighter->GetComponent<HumanoidAnimationController>();
    ASSERT_NE(animation, nullptr);
    // What a launch does to the flags: off the ground, jumping up.
    fighter->SetGrounded(false);
    animation->SetJump(true);
    Step(30);
    ASSERT_EQ(animator->currentState(), "jump_up") << testing::PrintToString(states);
    EXPECT_GT(Hinge("LowerArm.L").angle(), -60) << "out of the guard";
    EXPECT_LT(WorstMiss(), 10);

    // Back on the ground while falling: the landing crouch for its 0.4 s, then the guard again.
    fighter->SetGrounded(true);
    Step(20);
    ASSERT_EQ(animator->currentState(), "landing");
    EXPECT_GT(Hinge("LowerLeg.L").angle(), 50) << "knees bent";
    EXPECT_LT(Hinge("LowerLeg.R").angle(), -50);
    Step(60);
    EXPECT_EQ(animator->currentState(), "idle");
    EXPECT_LT(WorstMiss(), 8);
}

}  // namespace
