/*
 * Brings bodies into contact with colliders and triggers, then compares what each side heard with
 * an exact list. A HookRecorder stores a string for each hook, naming the kind of event and the
 * other object, and keeps the Collision data of contacts for later inspection. Because whole lists
 * are compared, a repeated, missing or misordered hook fails a test just as a wrong one does.
 * Hooks run during StepPhysics, so a test sets up its objects and velocities, steps, and only then
 * reads the records.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using ContactTest = PhysicsFixture;

TEST_F(ContactTest, ContactBeginsAndEndsOnceOnBothSidesWithTheImpactVelocity) {
    auto& groundHooks = Ground().gameObject().AddComponent<HookRecorder>();
    Rigidbody& ball = Ball("ball", {0, 1.5f, 0}, 0.5f, false);
    auto& ballHooks = ball.gameObject().AddComponent<HookRecorder>();
    ball.SetVelocity({0, -10, 0});
    StepPhysics(20);
    ASSERT_EQ(ballHooks.events, std::vector<std::string>{"enter:ground"});
    ASSERT_EQ(groundHooks.events, std::vector<std::string>{"enter:ball"});

    // Read before the solver stopped the ball: the full closing speed.
    const Collision& hit = ballHooks.collisions.front();
    EXPECT_NEAR(hit.relativeVelocity.y, 10, 0.05f);
    // Each side sees the other's velocity minus its own: 0 - (-10) = 10 for the ball, and -10 - 0
    // = -10 for the ground.
    EXPECT_NEAR(groundHooks.collisions.front().relativeVelocity.y, -10, 0.05f);
    // By now the ball has been stopped, so the recorded speed cannot have come from its present
    // state.
    EXPECT_LT(std::abs(ball.velocity().y), 1.0f);
    ASSERT_GE(hit.contactCount(), 1);
    EXPECT_NEAR(hit.GetContact(0).point.y, 0, 0.05f);
    EXPECT_NEAR(hit.GetContact(0).normal.y, 1, 1e-3f) << "from the ground towards the ball";
    EXPECT_NEAR(groundHooks.collisions.front().GetContact(0).normal.y, -1, 1e-3f);
    EXPECT_EQ(hit.collider->gameObject().GetName(), "ground");
    // The static ground has no body, so the ball's record holds null there while the ground's
    // record points to the ball's body.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(groundHooks.collisions.front().rigidbody, &ball);

    // Moving the ball away ends the pair, and clearing the velocity keeps it from starting another
    // contact before the lists are read.
    ball.transform().SetPosition({0, 5, 0});
    ball.SetVelocity(Vector3::zero());
    StepPhysics(3);
    EXPECT_EQ(ballHooks.events, (std::vector<std::string>{"enter:ground", "exit:ground"}));
    EXPECT_EQ(groundHooks.events, (std::vector<std::string>{"enter:ball", "exit:ball"}));
}

TEST_F(ContactTest, HooksFollowTheOrderThePairsBegan) {
    auto& groundHooks = Ground().gameObject().AddComponent<HookRecorder>();
    // Slow enough that the solver stops them without pushing them off again.
    Ball("late", {3, 2.5f, 0}, 0.5f, false).SetVelocity({0, -2, 0});
    // Created second but touching first: its underside is 0.5 above the ground against 2 for the
    // other, at the same speed. The expected order thus differs from the order of creation.
    Ball("early", {-3, 1.0f, 0}, 0.5f, false).SetVelocity({0, -2, 0});
    StepPhysics(60);
    EXPECT_EQ(groundHooks.events, (std::vector<std::string>{"enter:early", "enter:late"}));
}

TEST_F(ContactTest, TriggersReportOverlapsWithoutStoppingTheBody) {
    auto& gate = Ground("gate", {0, 0, 0}, {1, 4, 4});
    gate.SetTrigger(true);
    auto& gateHooks = gate.gameObject().AddComponent<HookRecorder>();
    Rigidbody& ball = Ball("ball", {-3, 0, 0}, 0.5f, false);
    auto& ballHooks = ball.gameObject().AddComponent<HookRecorder>();
    // The gate spans x = -0.5 to 0.5, so a ball of radius 0.5 overlaps it from x = -1 to 1 and
    // must pass right through to produce the exit.
    ball.SetVelocity({10, 0, 0});
    StepPhysics(60);
    EXPECT_EQ(ballHooks.events, (std::vector<std::string>{"trigger-enter:gate", "trigger-exit:gate"}));
    EXPECT_EQ(gateHooks.events, (std::vector<std::string>{"trigger-enter:ball", "trigger-exit:ball"}));
    // The tight tolerance shows that the overlap applied no force at all.
    EXPECT_NEAR(ball.velocity().x, 10, 1e-4f);
}

TEST_F(ContactTest, TriggerOnABodyMeetsStaticCollidersButNeverItsOwnBody) {
    Ground();
    Rigidbody& fighter = Ball("fighter", {0, 3, 0}, 0.5f);
    auto& volume = fighter.gameObject().AddComponent<BoxCollider>();
    volume.SetTrigger(true);
    // Half the size is 0.75 against the sphere's radius of 0.5, so the volume encloses the sphere
    // throughout and reaches the ground 0.25 sooner. If the two could meet, an event naming the
    // fighter would be in the list.
    volume.SetSize({1.5f, 1.5f, 1.5f});
    auto& hooks = fighter.gameObject().AddComponent<HookRecorder>();
    StepPhysics(80);
    // The solid sphere lands; the trigger volume around it overlaps the ground first.
    EXPECT_EQ(hooks.events, (std::vector<std::string>{"trigger-enter:ground", "enter:ground"}));
    EXPECT_EQ(volume.attachedRigidbody(), &fighter);
}

TEST_F(ContactTest, TwoTriggersOnOneBodyNeverMeetEachOther) {
    Ground();
    Rigidbody& fighter = Ball("fighter", {0, 3, 0}, 0.5f);
    for (const char* name : {"inner", "outer"}) {
        GameObject& volume = GameObject::Create(name, fighter.transform());
        auto& box = volume.AddComponent<BoxCollider>();
        box.SetTrigger(true);
        // Half sizes of 0.6 and 0.8 nest the boxes around the sphere, so they overlap each other
        // from the start.
        box.SetSize(Vector3::one() * (name[0] == 'i' ? 1.2f : 1.6f));
    }
    auto& hooks = fighter.gameObject().AddComponent<HookRecorder>();
    StepPhysics(80);
    // Each child trigger forms its own pair with the ground, and the recorder on the body's object
    // hears both, hence the same string twice.
    EXPECT_EQ(hooks.events,
              (std::vector<std::string>{"trigger-enter:ground", "trigger-enter:ground", "enter:ground"}));
}

TEST_F(ContactTest, StaticCollidersAloneNeverReport) {
    auto& a = Ground("a", {0, 0, 0}, {2, 2, 2});
    // The boxes overlap from x = -0.5 to 1, so the silence comes from neither having a body, not
    // from a gap.
    auto& b = Ground("b", {0.5f, 0, 0}, {2, 2, 2});
    b.SetTrigger(true);
    auto& hooks = a.gameObject().AddComponent<HookRecorder>();
    auto& hooksB = b.gameObject().AddComponent<HookRecorder>();
    StepPhysics(5);
    EXPECT_TRUE(hooks.events.empty());
    EXPECT_TRUE(hooksB.events.empty());
}

TEST_F(ContactTest, ACompoundBodyReportsTheChildColliderThatTouched) {
    // The step's top is at y = 0 and it spans x = 1.5 to 2.5, so it lies under the right box
    // alone. That box starts 0.1 above it.
    Ground("step", {2, -0.5f, 0}, {1, 1, 1});
    GameObject& root = Object("root", {0, 0.6f, 0});
    auto& body = root.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    auto& rootHooks = root.AddComponent<HookRecorder>();
    GameObject& left = GameObject::Create("left", root.transform());
    left.transform().SetLocalPosition({-2, 0, 0});
    left.AddComponent<BoxCollider>();
    auto& leftHooks = left.AddComponent<HookRecorder>();
    GameObject& right = GameObject::Create("right", root.transform());
    right.transform().SetLocalPosition({2, 0, 0});
    auto& rightBox = right.AddComponent<BoxCollider>();
    auto& rightHooks = right.AddComponent<HookRecorder>();
    body.SetVelocity({0, -2, 0});
    StepPhysics(10);
    // The child colliders have no Rigidbody of their own and join the root's, so the scene counts
    // one body.
    EXPECT_EQ(PhysicsOfScene().bodyCount(), 1);
    EXPECT_EQ(rightBox.attachedRigidbody(), &body);
    EXPECT_EQ(rightHooks.events, std::vector<std::string>{"enter:step"});
    EXPECT_EQ(rootHooks.events, std::vector<std::string>{"enter:step"}) << "the body's object hears too";
    EXPECT_TRUE(leftHooks.events.empty());
    ASSERT_FALSE(rightHooks.collisions.empty());
    EXPECT_EQ(rightHooks.collisions.front().GetContact(0).thisCollider, &rightBox);
}

// Removes its own object from within the collision hook, either at once or through the deferred
// Destroy, so that the scene loses a body while hooks are being delivered.
class DestroyOnEnter : public Behaviour {
    ENGINE_COMPONENT(DestroyOnEnter)
    bool immediate = false;
    int enters = 0;
    void OnCollisionEnter(const Collision&) override {
        ++enters;
        // This takes away the object that owns the running component, so the hook must not touch a
        // member afterwards.
        if (immediate)
            DestroyImmediate(&gameObject());
        else
            Destroy(gameObject());
    }
};

TEST_F(ContactTest, ABodyDestroyedInsideAHookGetsNoFurtherHooks) {
    for (bool immediate : {false, true}) {
        auto& groundHooks = Ground("ground" + std::to_string(immediate)).gameObject().AddComponent<HookRecorder>();
        Rigidbody& ball = Ball("ball", {0, 0.6f, 0}, 0.5f, false);
        ball.SetVelocity({0, -5, 0});
        auto& killer = ball.gameObject().AddComponent<DestroyOnEnter>();
        killer.immediate = immediate;
        // Taken before stepping, since the plain reference to the component is no longer usable
        // once the object has gone. The Ref turns false instead.
        Ref<DestroyOnEnter> ref(killer);
        StepPhysics(5);
        // Whichever side ran first, nothing is said about the ball after it went.
        EXPECT_FALSE(ref) << immediate;
        // The ground may have heard the enter before the ball's hook ran, or not at all; both are
        // accepted, but an exit is not.
        EXPECT_LE(groundHooks.events.size(), 1u);
        for (const auto& e : groundHooks.events) EXPECT_EQ(e, "enter:ball");
        EXPECT_EQ(PhysicsOfScene().contactPairCount(), 0);
        // Clears the ground away so that the second round meets only its own.
        DestroyImmediate(&groundHooks.gameObject());
    }
}

TEST_F(ContactTest, DeactivatingOneSideEndsThePairForTheOther) {
    auto& groundHooks = Ground().gameObject().AddComponent<HookRecorder>();
    Rigidbody& ball = Ball("ball", {0, 0.5f, 0});
    auto& ballHooks = ball.gameObject().AddComponent<HookRecorder>();
    StepPhysics(3);
    ASSERT_EQ(groundHooks.events, std::vector<std::string>{"enter:ball"});
    // The pair is not ended by a separation here: the ball stays where it was, and the next step
    // has to notice that it left play.
    ball.gameObject().SetActive(false);
    StepPhysics();
    EXPECT_EQ(groundHooks.events, (std::vector<std::string>{"enter:ball", "exit:ball"}));
    EXPECT_EQ(ballHooks.events, std::vector<std::string>{"enter:ground"}) << "the inactive side hears nothing";
}

TEST_F(ContactTest, BouncinessIsTheAverageOfBothColliders) {
    auto& ground = Ground();
    Rigidbody& ball = Ball("ball", {0, 1.5f, 0}, 0.5f, false);
    ball.SetVelocity({0, -5, 0});
    ball.GetComponent<SphereCollider>()->SetBounciness(1);
    ground.SetBounciness(1);
    StepPhysics(20);
    // With 1 on both sides the average is 1, so the ball leaves at nearly the 5 it arrived with;
    // the limit of 4 allows for some loss.
    EXPECT_GT(ball.velocity().y, 4.0f);

    // The ball is still flying up from the first bounce, so both position and velocity are put
    // back to repeat the same drop.
    ball.transform().SetPosition({0, 1.5f, 0});
    ball.SetVelocity({0, -5, 0});
    ground.SetBounciness(0);
    ball.GetComponent<SphereCollider>()->SetBounciness(0);
    StepPhysics(20);
    EXPECT_LT(std::abs(ball.velocity().y), 0.5f);
}

}  // namespace
}  // namespace physics_test
