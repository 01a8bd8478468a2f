#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

class AnimatorTest : public testing_support::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        auto c = std::make_shared<AnimatorController>();
        c->AddParameter("jump_up").AddParameter("falling").AddParameter("grounded", true);
        c->AddState("idle").AddState("jump").AddState("fall").AddState("land");
        c->AddTransition("idle", "jump", {{"jump_up", true}});
        c->AddTransition("jump", "fall", {{"jump_up", false}, {"falling", true}});
        c->AddTransition(AnimatorController::kAnyState, "land", {{"grounded", true}, {"falling", true}});
        c->AddTransition("land", "idle", {}, 0.5f);
        controller = c;
        LoadScene("anim", [&](Scene&) {
            animator = &GameObject::Create("fighter").AddComponent<Animator>();
            animator->controller = controller;
        });
        animator->stateChanged +=
            [&](const std::string& from, const std::string& to) { changes.push_back(from + ">" + to); };
    }
    AnimatorControllerPtr controller;
    Animator* animator = nullptr;
    std::vector<std::string> changes;
};

TEST_F(AnimatorTest, ParametersDriveTransitionsOnePerFrameWithNotifications) {
    EXPECT_EQ(animator->currentState(), "idle");
    EXPECT_TRUE(animator->GetBool("grounded"));
    animator->SetBool("jump_up", true);
    animator->SetBool("grounded", false);
    Step();
    EXPECT_EQ(animator->currentState(), "jump");
    animator->SetBool("jump_up", false);
    animator->SetBool("falling", true);
    Step();
    EXPECT_EQ(animator->currentState(), "fall");
    // From any state once grounded while falling; then back to idle only after its exit time.
    animator->SetBool("grounded", true);
    Step();
    EXPECT_EQ(animator->currentState(), "land");
    animator->SetBool("falling", false);
    Step(10, 0.04);
    EXPECT_EQ(animator->currentState(), "land");
    Step(5, 0.04);
    EXPECT_EQ(animator->currentState(), "idle");
    EXPECT_EQ(changes, (std::vector<std::string>{"idle>jump", "jump>fall", "fall>land", "land>idle"}));
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsItsStateAndUnknownParametersAreReported) {
    animator->SetEnabled(false);
    animator->SetBool("jump_up", true);
    Step(3);
    EXPECT_EQ(animator->currentState(), "idle");
    animator->SetEnabled(true);
    Step();
    EXPECT_EQ(animator->currentState(), "jump");
    animator->SetBool("play", true);
    EXPECT_FALSE(animator->GetBool("play"));
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "no parameter 'play'"));
}

TEST_F(AnimatorTest, AnInstantiatedCopySharesTheGraphButStartsFromTheDefaults) {
    animator->SetBool("jump_up", true);
    Step();
    GameObject& copy = Instantiate(animator->gameObject());
    Animator* other = copy.GetComponent<Animator>();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->controller, controller);
    EXPECT_EQ(other->currentState(), "idle");
    EXPECT_FALSE(other->GetBool("jump_up"));
}

}  // namespace
