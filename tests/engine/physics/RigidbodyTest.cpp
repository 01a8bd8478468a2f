/*
 * Steps bodies through short scenes and compares position, velocity and spin with values worked
 * out by hand. Forces and torques are queued and take effect in the next step. After a step the
 * body writes its pose to the transform, and a transform moved in between is taken up by the body
 * as a teleport. Other cases cover joining and leaving a world, sleep, swept motion and carrying a
 * body across a scene load.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using RigidbodyTest = PhysicsFixture;

TEST_F(RigidbodyTest, FallingBodyFollowsSemiImplicitEulerForFiftySteps) {
    Rigidbody& rb = Ball("ball", {0, 10, 0});
    StepPhysics(50);
    // Bullet integrates velocity first, then position: y_n = y0 + g dt^2 n (n + 1) / 2.
    const float n = 50;
    // For 50 steps this gives 10 - 9.81 * 0.0004 * 1275 = 4.997. The continuous formula would give
    // 5.095, far outside the tolerance, so the order of integration is checked too.
    float expectedY = 10 - 9.81f * kStep * kStep * n * (n + 1) / 2;
    EXPECT_NEAR(rb.transform().position().y, expectedY, 1e-3f);
    EXPECT_NEAR(rb.velocity().y, -9.81f * kStep * n, 1e-3f);
    EXPECT_NEAR(rb.transform().position().x, 0, 1e-6f);
}

TEST_F(RigidbodyTest, EachForceModeChangesVelocityInTheNextStep) {
    struct Case {
        ForceMode mode;
        float expected;  // velocity after one step for 10 units on a 2 kg body
    };
    // With 10 units on 2 kg the four speeds are 0.1, 0.2, 5 and 10: Force and Impulse divide by
    // the mass, Force and Acceleration are scaled by the step time.
    const Case cases[] = {{ForceMode::Force, 10.0f / 2 * kStep},
                          {ForceMode::Acceleration, 10.0f * kStep},
                          {ForceMode::Impulse, 10.0f / 2},
                          {ForceMode::VelocityChange, 10.0f}};
    for (const Case& c : cases) {
        Rigidbody& rb = Ball("ball", {0, 0, 0}, 0.5f, false);
        rb.SetMass(2);
        rb.SetAngularDrag(0);
        rb.AddForce({10, 0, 0}, c.mode);
        rb.AddTorque({0, 0, 1}, c.mode);
        EXPECT_EQ(rb.velocity(), Vector3::zero()) << "forces wait for the step";
        StepPhysics();
        EXPECT_NEAR(rb.velocity().x, c.expected, 1e-5f) << int(c.mode);
        EXPECT_NEAR(rb.velocity().y, 0, 1e-6f);
        // Torque follows the same modes; the sphere's inertia is 0.4 m r^2 = 0.2.
        float inertia = 0.4f * 2 * 0.25f;
        // The torque of 1 gives spins of 0.1, 0.02, 5 and 1 in the same order of modes.
        float spin = c.mode == ForceMode::Force          ? kStep / inertia
                     : c.mode == ForceMode::Acceleration ? kStep
                     : c.mode == ForceMode::Impulse      ? 1 / inertia
                                                         : 1;
        EXPECT_NEAR(rb.angularVelocity().z, std::min(spin, 7.0f), 1e-4f) << int(c.mode);
        // The next case builds its ball at the same point, where a leftover one would overlap it
        // and push.
        DestroyImmediate(&rb.gameObject());
    }
}

TEST_F(RigidbodyTest, FreezeConstraintsHoldAndChangeAtRunTime) {
    Rigidbody& rb = Ball("fighter", {0, 5, 0}, 0.5f, false);
    rb.SetAngularDrag(0);
    rb.SetConstraints(RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotationX |
                      RigidbodyConstraints::FreezeRotationY);
    rb.AddForce({1, 1, 1}, ForceMode::VelocityChange);
    rb.AddTorque({1, 1, 1}, ForceMode::VelocityChange);
    StepPhysics(10);
    EXPECT_NEAR(rb.velocity().x, 1, 1e-5f);
    EXPECT_EQ(rb.velocity().z, 0);
    EXPECT_EQ(rb.transform().position().z, 0);
    EXPECT_EQ(rb.angularVelocity().x, 0);
    EXPECT_EQ(rb.angularVelocity().y, 0);
    EXPECT_NEAR(rb.angularVelocity().z, 1, 1e-5f);

    // A landing freezes the turn about z at once; a launch frees it again.
    rb.SetConstraints(rb.constraints() | RigidbodyConstraints::FreezeRotationZ);
    // No step has run since the freeze, so the spin has to be cleared by SetConstraints itself.
    EXPECT_EQ(rb.angularVelocity(), Vector3::zero());
    Quaternion held = rb.transform().rotation();
    rb.AddTorque({0, 0, 2}, ForceMode::VelocityChange);
    StepPhysics(5);
    EXPECT_TRUE(rb.transform().rotation() == held);
    rb.SetConstraints(rb.constraints() & ~RigidbodyConstraints::FreezeRotationZ);
    rb.AddTorque({0, 0, 2}, ForceMode::VelocityChange);
    StepPhysics();
    // The result is 2 and not 4, so the torque given while the turn was frozen was dropped rather
    // than saved up.
    EXPECT_NEAR(rb.angularVelocity().z, 2, 1e-5f);
}

TEST_F(RigidbodyTest, KinematicBodyMovesOnlyWhenTheGameMovesItAndPushesDynamicOnes) {
    GameObject& pusherObject = Object("pusher", {0, 0.5f, 0});
    pusherObject.AddComponent<BoxCollider>();
    auto& pusher = pusherObject.AddComponent<Rigidbody>();
    pusher.SetKinematic(true);
    Rigidbody& box = Ball("ball", {1.6f, 0.5f, 0}, 0.5f, false);

    pusher.AddForce({100, 0, 0}, ForceMode::VelocityChange);
    StepPhysics(5);
    EXPECT_EQ(pusherObject.transform().position(), Vector3(0, 0.5f, 0)) << "no gravity, no forces";

    // MovePosition carries the body there within one step, with the velocity that does it.
    for (int i = 1; i <= 10; ++i) {
        // Each target is 0.1 beyond the last, so the body ends up reporting 0.1 / 0.02 = 5 units a
        // second.
        pusher.MovePosition({0.1f * float(i), 0.5f, 0});
        StepPhysics();
    }
    EXPECT_NEAR(pusherObject.transform().position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(pusher.velocity().x, 0.1f / kStep, 1e-3f);
    EXPECT_GT(box.velocity().x, 1.0f) << "the moving kinematic body pushed the ball";

    // A transform move is a teleport: no velocity.
    pusherObject.transform().SetPosition({-5, 0.5f, 0});
    StepPhysics();
    EXPECT_NEAR(pusher.velocity().x, 0, 1e-4f);
}

TEST_F(RigidbodyTest, MovingTheTransformTeleportsTheBodyAndTheBodyMovesTheTransform) {
    Rigidbody& rb = Ball("ball", {0, 0, 0}, 0.5f, false);
    rb.SetVelocity({1, 0, 0});
    StepPhysics(10);
    EXPECT_NEAR(rb.transform().position().x, 10 * kStep, 1e-5f);
    rb.transform().SetPosition({-3, 2, 0});
    StepPhysics();
    EXPECT_NEAR(rb.transform().position().x, -3 + kStep, 1e-5f);
    EXPECT_NEAR(rb.transform().position().y, 2, 1e-5f);
    EXPECT_NEAR(rb.velocity().x, 1, 1e-5f) << "a teleport keeps the velocity";
}

TEST_F(RigidbodyTest, ChildBodiesFollowTheirOwnSimulationUnderAMovingParent) {
    Rigidbody& root = Ball("root", {0, 0, 0}, 0.5f, false);
    GameObject& part = GameObject::Create("part", root.transform());
    part.transform().SetLocalPosition({3, 0, 0});
    part.AddComponent<SphereCollider>();
    auto& partBody = part.AddComponent<Rigidbody>();
    partBody.SetUseGravity(false);
    root.SetVelocity({1, 0, 0});
    partBody.SetVelocity({0, 1, 0});
    StepPhysics(10);
    EXPECT_NEAR(root.transform().position().x, 10 * kStep, 1e-5f);
    Vector3 p = part.transform().position();
    // The root has moved 0.2 by now, so a part carried along by the hierarchy would be at 3.2.
    EXPECT_NEAR(p.x, 3, 1e-4f) << "the parent's motion does not drag the child body";
    EXPECT_NEAR(p.y, 10 * kStep, 1e-4f);
}

TEST_F(RigidbodyTest, SettingsMadeBeforeTheBodyJoinsAreKeptAndTemplatesNeverSimulate) {
    Rigidbody* built = nullptr;
    LoadScene("prefabs", [&built](Scene& scene) {
        GameObject& prefab = scene.CreateTemplate("prefab");
        prefab.AddComponent<BoxCollider>();
        auto& rb = prefab.AddComponent<Rigidbody>();
        rb.SetUseGravity(false);
        rb.SetVelocity({0, 2, 0});
        GameObject& live = scene.CreateObject("live");
        built = &live.AddComponent<Rigidbody>();
        built->SetVelocity({3, 0, 0});
    });
    PhysicsWorld& world = PhysicsOfScene();
    EXPECT_EQ(world.bodyCount(), 1);
    const GameObject& prefab = *SceneManager::GetActiveScene().templates().front();
    // Each copy joins the world as it is made and takes over the template's settings, here no
    // gravity and an upward speed of 2.
    GameObject& a = Instantiate(prefab, Vector3{0, 0, 0}, Quaternion::identity());
    GameObject& b = Instantiate(prefab, Vector3{5, 0, 0}, Quaternion::identity());
    EXPECT_EQ(world.bodyCount(), 3);
    StepPhysics();
    EXPECT_NEAR(built->velocity().x, 3, 1e-5f);
    EXPECT_NEAR(a.GetComponent<Rigidbody>()->velocity().y, 2, 1e-5f);
    EXPECT_NEAR(b.transform().position().y, 2 * kStep, 1e-5f);
    EXPECT_NEAR(b.transform().position().x, 5, 1e-5f);

    // Deactivating takes the body out of the world, so its velocity has to be held until it joins
    // again.
    b.SetActive(false);
    EXPECT_EQ(world.bodyCount(), 2);
    b.SetActive(true);
    StepPhysics();
    EXPECT_NEAR(b.GetComponent<Rigidbody>()->velocity().y, 2, 1e-5f) << "velocity kept while out";
}

TEST_F(RigidbodyTest, BodiesAtRestSleepAndForcesWakeThem) {
    Ground();
    Rigidbody& rb = Ball("ball", {0, 0.5f, 0});
    StepPhysics(200);
    EXPECT_TRUE(rb.IsSleeping());
    rb.AddForce({0, 5, 0}, ForceMode::VelocityChange);
    StepPhysics();
    EXPECT_FALSE(rb.IsSleeping());
    // One step after the kick the speed is 5 - 0.196 = 4.804, which lifts the ball 0.096 to about
    // 0.596.
    EXPECT_GT(rb.transform().position().y, 0.55f);

    rb.SetSleepingAllowed(false);
    // Long enough to land again and then lie still for longer than the 200 steps that sufficed for
    // sleep above.
    StepPhysics(300);
    EXPECT_FALSE(rb.IsSleeping());
}

// A limb-sized body at launch speed moves four times its size in a step: a swept one stops at a
// thin wall (free, or frozen to the plane as a fighter's parts are), an unswept one is through it
// within a step.
TEST_F(RigidbodyTest, ASweptFastBodyStopsAtAThinWallThatAnUnsweptOnePassesThrough) {
    struct Case {
        bool continuous;
        bool planar;
        bool staysInFront;
    };
    const Case cases[] = {{true, false, true}, {true, true, true}, {false, true, false}};
    for (const Case& c : cases) {
        BoxCollider& wall = Ground("wall", {2, 0, 0}, {0.2f, 4, 4});
        Rigidbody& limb = Ball("limb", {0, 0, 0}, 0.1f, false);
        limb.SetContinuousCollision(c.continuous);
        if (c.planar)
            limb.SetConstraints(RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotationX |
                                RigidbodyConstraints::FreezeRotationY);
        // At 40 units a second the limb moves 0.8 a step, through x = 0.8, 1.6 and 2.4. With
        // radius 0.1 it overlaps the wall, 1.9 to 2.1, at none of these places, so contacts found
        // at step ends cannot stop it.
        limb.AddForce({40, 0, 0}, ForceMode::VelocityChange);
        StepPhysics(10);
        EXPECT_EQ(limb.transform().position().x < 2, c.staysInFront)
            << "continuous " << c.continuous << " planar " << c.planar << ": x " << limb.transform().position().x;
        // Both go, so that the next case does not start with the old limb or wall in its way.
        DestroyImmediate(&limb.gameObject());
        DestroyImmediate(&wall.gameObject());
    }
}

// A world's broadphase is made with room for a few hundred objects and grows when more join: a
// body still lands on a box that joined after hundreds of others, and still does once they leave.
TEST_F(RigidbodyTest, AWorldOfManyMoreObjectsThanItsFirstRoomStillFindsItsContacts) {
    std::vector<GameObject*> crowd;
    // Twenty rows of 30 boxes, 3 apart, from y = 50 upwards: they crowd the world but stay out of
    // the ball's reach.
    for (int i = 0; i < 600; ++i) crowd.push_back(&Ground("crowd", {float(i % 30) * 3, 50 + float(i / 30) * 3, 0}, {1, 1, 1}).gameObject());
    Ground("floor", {0, -0.5f, 0}, {4, 1, 4});
    Rigidbody& ball = Ball("ball", {0, 2, 0});
    StepPhysics(100);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f) << "resting on the floor";
    for (GameObject* go : crowd) DestroyImmediate(go);
    // The kick sends the ball up about 1.3 and wakes it if it has fallen asleep, so it must find
    // the floor afresh.
    ball.AddForce({0, 5, 0}, ForceMode::VelocityChange);
    StepPhysics(150);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f) << "back on the floor";
}

TEST_F(RigidbodyTest, ForceAtAnOffsetPointTurnsTheBody) {
    Rigidbody& rb = Ball("ball", {0, 0, 0}, 0.5f, false);
    rb.SetAngularDrag(0);
    // The point lies outside the sphere, 1 to the side of its centre; the lever arm alone sets the
    // spin, as VelocityChange leaves mass and inertia out.
    rb.AddForceAtPosition({0, 1, 0}, {1, 0, 0}, ForceMode::VelocityChange);
    StepPhysics();
    EXPECT_NEAR(rb.velocity().y, 1, 1e-5f);
    EXPECT_NEAR(rb.angularVelocity().z, 1, 1e-5f);  // (1, 0, 0) x (0, 1, 0)
}

TEST_F(RigidbodyTest, ResetLeavesNoPhysicsSettingsBehind) {
    Physics::IgnoreLayerCollision(3, 4);
    Physics::SetGravity({0, -1, 0});
    engine::FrameLoop::ResetAll();
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 4));
    EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0));
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST_F(RigidbodyTest, ABodyKeptAcrossSceneLoadsJoinsItsNewScenesWorld) {
    Rigidbody& rb = Ball("keeper", {0, 0, 0}, 0.5f, false);
    rb.SetVelocity({1, 0, 0});
    SceneManager::DontDestroyOnLoad(rb.gameObject());
    StepPhysics(5);
    LoadScene("next", [](Scene&) {});
    // Half the way is covered before the load and half after, 0.1 each, so both position and
    // velocity must survive the move.
    StepPhysics(5);
    EXPECT_NEAR(rb.transform().position().x, 10 * kStep, 1e-4f);
    // The kept body belongs to the persistent scene's world, not to that of the scene just loaded;
    // it moved in the steps above, so that world is stepped too.
    EXPECT_EQ(SceneManager::GetPersistentScene().GetSystem<PhysicsWorld>().bodyCount(), 1);
}

}  // namespace
}  // namespace physics_test
