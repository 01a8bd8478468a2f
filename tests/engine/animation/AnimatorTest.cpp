/*
 * Runs an animator through small state graphs without a display, and checks the pose blending it
 * uses on its own. The tests set bool parameters, advance frames with Step, then read back the
 * state, the pose and the recorded notifications. A parameter only shows its effect on the current
 * state after a Step, so the order of SetBool and Step is part of every check. The PoseBlend tests
 * need no scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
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
        // Grounded starts true, so falling alone keeps this from matching in the first frame.
        c->AddTransition(AnimatorController::kAnyState, "land", {{"grounded", true}, {"falling", true}});
        // No conditions: time in the state is the only trigger.
        c->AddTransition("land", "idle", {}, 0.5f);
        controller = c;
        LoadScene("anim", [&](Scene&) {
            animator = &GameObject::Create("fighter").AddComponent<Animator>();
            animator->controller = controller;
        });
        // Subscribed after the scene has loaded, so the list holds only what the test's own steps
        // cause.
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
    // Grounded has to be cleared before falling is raised below, or the way to land would match as
    // well as the one to fall.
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
    // With falling left true, the transition from any state would match again as soon as idle is
    // reached.
    animator->SetBool("falling", false);
    // Ten frames of 0.04 make 0.4 s, short of the 0.5 exit time; the next five bring it to 0.6 s,
    // past it.
    Step(10, 0.04);
    EXPECT_EQ(animator->currentState(), "land");
    Step(5, 0.04);
    EXPECT_EQ(animator->currentState(), "idle");
    EXPECT_EQ(changes, (std::vector<std::string>{"idle>jump", "jump>fall", "fall>land", "land>idle"}));
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsItsStateAndUnknownParametersAreReported) {
    animator->SetEnabled(false);
    // The value set while disabled is kept: one frame after enabling is enough for the jump.
    animator->SetBool("jump_up", true);
    Step(3);
    EXPECT_EQ(animator->currentState(), "idle");
    animator->SetEnabled(true);
    Step();
    EXPECT_EQ(animator->currentState(), "jump");
    // Setting an unknown name doesn't create it: it still reads false afterwards.
    animator->SetBool("play", true);
    EXPECT_FALSE(animator->GetBool("play"));
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "no parameter 'play'"));
}

TEST_F(AnimatorTest, AnInstantiatedCopySharesTheGraphButStartsFromTheDefaults) {
    // The original leaves its defaults first, so a copy that took over its running state would
    // show up as jump.
    animator->SetBool("jump_up", true);
    Step();
    GameObject& copy = Instantiate(animator->gameObject());
    Animator* other = copy.GetComponent<Animator>();
    ASSERT_NE(other, nullptr);
    // Compares pointers: both animators use the same graph object, not an equal one.
    EXPECT_EQ(other->controller, controller);
    EXPECT_EQ(other->currentState(), "idle");
    EXPECT_FALSE(other->GetBool("jump_up"));
}

}  // namespace

namespace {

// The result covers the union of the parts, a missing one counting as angle 0: leg goes from -20
// to 0 and gives -10 half way, head from 0 to 10 gives 5.
TEST(PoseBlend, CoversThePartsOfBothPosesAndMissingPartsCountAsTheBuiltPose) {
    const Pose from{{{"arm", 40}, {"leg", -20}}};
    const Pose to{{{"arm", -40}, {"head", 10}}};
    const Pose half = Pose::Blend(from, to, 0.5f);
    EXPECT_FLOAT_EQ(half.Angle("arm"), 0);
    EXPECT_FLOAT_EQ(half.Angle("leg"), -10);
    EXPECT_FLOAT_EQ(half.Angle("head"), 5);
    EXPECT_FLOAT_EQ(half.Angle("hand"), 0);
    // Unclamped, t = 2 would give 40 + 2 * -80 = -120.
    EXPECT_EQ(Pose::Blend(from, to, 2).Angle("arm"), -40) << "t is clamped";
    EXPECT_EQ(Pose::Blend(from, to, -1).Angle("head"), 0);
}

TEST(PoseBlend, APairingBlendsAsBlendDoesAtEveryStepAndAfterPairingAgain) {
    // The shared parts stand in a different order in each pose, and leg and head occur in one
    // only, so matching by position would fail.
    const Pose a{{{"arm", 40}, {"leg", -20}, {"hip", 7}}};
    const Pose b{{{"hip", -3}, {"arm", -40}, {"head", 10}}};
    const Pose none;
    const std::pair<const Pose*, const Pose*> pairs[] = {
        {&a, &b}, {&b, &a}, {&a, &none}, {&none, &b}, {&b, &b}};
    // One blend and one output pose serve all pairs, so anything left over from an earlier pairing
    // would break the comparison.
    engine::PoseBlend blend;
    Pose out;
    blend.At(0.5f, out);
    EXPECT_TRUE(out.angles.empty()) << "nothing paired yet";
    for (const auto& [from, to] : pairs) {
        blend.Pair(*from, *to);
        for (float t : {-1.0f, 0.0f, 0.3f, 0.5f, 1.0f, 2.0f}) {
            SCOPED_TRACE(t);
            blend.At(t, out);
            EXPECT_EQ(out, Pose::Blend(*from, *to, t));
        }
    }
}

class AnimatorPoseTest : public testing_support::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        auto c = std::make_shared<AnimatorController>();
        c->AddParameter("jump").AddParameter("rest");
        // Naming a state here is enough to create it; guard comes first and is where the animator
        // starts.
        c->SetPose("guard", Pose{{{"arm", -90}}}).SetPose("reach", Pose{{{"arm", 60}, {"leg", 30}}});
        c->AddState("limp");  // no pose: the built pose
        // Four frames of 0.05 s, the step used by the test.
        c->SetPoseBlendSeconds(0.2f);
        c->AddTransition("guard", "reach", {{"jump", true}});
        c->AddTransition("reach", "limp", {{"rest", true}});
        LoadScene("pose", [&](Scene&) {
            animator = &GameObject::Create("body").AddComponent<Animator>();
            animator->controller = c;
        });
    }
    Animator* animator = nullptr;
};

TEST_F(AnimatorPoseTest, ShowsTheStatePoseAndEasesIntoTheNextOneOverTheBlendTime) {
    EXPECT_EQ(animator->currentPose().Angle("arm"), -90) << "the default state's pose at once";
    const unsigned settled = animator->poseVersion();
    Step(3, 0.05);
    EXPECT_EQ(animator->poseVersion(), settled) << "no change while no blend runs";

    animator->SetBool("jump", true);
    Step(1, 0.05);  // the change of state; the blend starts from the pose shown
    ASSERT_EQ(animator->currentState(), "reach");
    EXPECT_EQ(animator->currentPose().Angle("arm"), -90);
    Step(1, 0.05);  // a quarter of the way in time, less in angle (eased)
    const float quarter = animator->currentPose().Angle("arm");
    EXPECT_GT(quarter, -90);
    // A linear blend would stand at -90 + 37.5 = -52.5 here; easing in keeps it below that.
    EXPECT_LT(quarter, -90 + 0.25f * 150);
    Step(1, 0.05);
    EXPECT_NEAR(animator->currentPose().Angle("arm"), -15, 0.01f) << "half way at half time";
    EXPECT_NEAR(animator->currentPose().Angle("leg"), 15, 0.01f);
    // Frames three and four of the blend, which complete its 0.2 s.
    Step(2, 0.05);
    EXPECT_FLOAT_EQ(animator->currentPose().Angle("arm"), 60);
    EXPECT_FLOAT_EQ(animator->currentPose().Angle("leg"), 30);

    // Back to a state without a pose: every part eases to the built pose.
    animator->SetBool("rest", true);
    // As before, this frame only changes the state; two more reach half way, from 60 to 30.
    Step(1, 0.05);
    ASSERT_EQ(animator->currentState(), "limp");
    Step(2, 0.05);
    EXPECT_NEAR(animator->currentPose().Angle("arm"), 30, 0.01f);
    Step(4, 0.05);
    EXPECT_FLOAT_EQ(animator->currentPose().Angle("arm"), 0);
    EXPECT_FLOAT_EQ(animator->currentPose().Angle("leg"), 0);
}

}  // namespace
