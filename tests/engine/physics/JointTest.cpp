/*
 * Joins bodies to each other or to the world, steps, and reads back poses, angles and the scene's
 * counts. A joint is built, and its changed settings are taken up, when the world steps or syncs
 * its transforms, so tests configure first, step next and then ask IsBuilt. The constraint and
 * solver row counts cover the whole scene, which is why the tests that use them keep a single
 * joint in it. Some tests then change a freeze, a motor or a body's presence and check that the
 * joint follows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using JointTest = PhysicsFixture;

TEST_F(JointTest, HingeTurnsOnlyAboutItsAxisWithinItsLimits) {
    Rigidbody& door = Ball("door", {0, 0, 0}, 0.5f, false);
    door.SetAngularDrag(0);
    auto& hinge = door.gameObject().AddComponent<HingeJoint>();
    hinge.SetAxis({0, 0, 1});
    hinge.SetUseLimits(true);
    hinge.SetLimits({-30, 30});
    // The spin about x and y and the push along x and y are all motion the hinge must cancel; only
    // the turn about z may survive, until it meets the limit.
    door.SetAngularVelocity({1, 1, 3});
    door.SetVelocity({1, 1, 0});
    StepPhysics(60);
    EXPECT_TRUE(hinge.IsBuilt());
    Vector3 euler = door.transform().eulerAngles();
    // Angles come back in 0 to 360, so a turn of -30 would read 330; taking off 360 restores its
    // sign.
    float z = euler.z > 180 ? euler.z - 360 : euler.z;
    EXPECT_NEAR(z, 30, 2.0f) << "stopped at the upper limit";
    EXPECT_NEAR(hinge.angle(), 30, 2.0f);
    EXPECT_NEAR(door.transform().position().magnitude(), 0, 0.02f) << "the anchor holds";
    // Measures the distance to the nearest full turn, so that 359.8 counts as 0.2 off rather than
    // as a large angle.
    EXPECT_NEAR(std::min(euler.x, 360 - euler.x), 0, 0.5f);
    EXPECT_NEAR(std::min(euler.y, 360 - euler.y), 0, 0.5f);

    // Breaking the joint by destroying it frees the body.
    DestroyImmediate(&hinge);
    EXPECT_EQ(PhysicsOfScene().constraintCount(), 0);
    door.SetVelocity({1, 0, 0});
    StepPhysics(10);
    // A free body covers its speed times the elapsed time, 1 * 10 * kStep. A constraint left
    // behind would keep it at the anchor.
    EXPECT_NEAR(door.transform().position().x, 10 * kStep, 0.02f);
}

TEST_F(JointTest, HingeMotorDrivesTowardsItsTargetSpeed) {
    Rigidbody& wheel = Ball("wheel", {0, 0, 0}, 0.5f, false);
    wheel.SetAngularDrag(0);
    auto& hinge = wheel.gameObject().AddComponent<HingeJoint>();
    hinge.SetAxis({0, 0, 1});
    hinge.SetUseMotor(true);
    hinge.SetMotor({90, 100});
    StepPhysics(30);
    // The motor's speed is given in degrees per second and the body's in radians: 90 becomes about
    // 1.571.
    EXPECT_NEAR(wheel.angularVelocity().z, 90 * Mathf::Deg2Rad, 0.05f);
}

// A hinge about z between a body and what it hangs on, within its limits and without a drive:
// three linear rows, two angular ones and two for the limits, less those the freezes make idle.
TEST_F(JointTest, AHingeAsksOnlyForTheRowsItsBodiesCanFeel) {
    // Leaves a body free to move in x and y and to turn about z. That idles one linear and two
    // angular rows, so 7 - 3 = 4 remain when neither side can feel them.
    constexpr auto kPlanar = RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotationX |
                             RigidbodyConstraints::FreezeRotationY;
    struct Case {
        const char* what;
        RigidbodyConstraints arm, root;
        bool rootKinematic, toWorld;
        // A row is dropped only when neither side can respond to it: one free body keeps all 7,
        // whereas a kinematic root or the world counts as immovable. Holding just the turns about
        // x and y drops two, leaving 5.
        int rows;
    } cases[] = {
        {"both planar", kPlanar, kPlanar, false, false, 4},
        {"both free", RigidbodyConstraints::None, RigidbodyConstraints::None, false, false, 7},
        {"one planar, one free", kPlanar, RigidbodyConstraints::None, false, false, 7},
        {"planar on a kinematic root", kPlanar, RigidbodyConstraints::None, true, false, 4},
        {"planar on the world", kPlanar, RigidbodyConstraints::None, false, true, 4},
        {"only turning held", RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationY,
         RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationY, false, false, 5},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a scene of its own, since the row count would otherwise include the
        // hinges of earlier cases.
        LoadScene("rows" + std::to_string(run++), [](Scene&) {});
        Rigidbody& root = Ball("root", {0, 0, 0}, 0.5f, false);
        root.SetConstraints(c.root);
        root.SetKinematic(c.rootKinematic);
        Rigidbody& arm = Ball("arm", {1, 0, 0}, 0.5f, false);
        arm.SetConstraints(c.arm);
        auto& hinge = arm.gameObject().AddComponent<HingeJoint>();
        hinge.SetAxis({0, 0, 1});
        // The anchor is in the arm's own space, so -0.5 from x = 1 puts the hinge at x = 0.5,
        // midway between the balls.
        hinge.SetAnchor({-0.5f, 0, 0});
        hinge.SetUseLimits(true);
        hinge.SetLimits({-90, 90});
        if (!c.toWorld) hinge.SetConnectedBody(&root);
        StepPhysics(1);
        ASSERT_TRUE(hinge.IsBuilt());
        EXPECT_EQ(PhysicsOfScene().solverRowCount(), c.rows);
        hinge.SetUseMotor(true);
        hinge.SetMotor({10, 5});
        // Passes the new motor on to the constraint without advancing the simulation, so the
        // bodies stay as they were for the second count.
        PhysicsOfScene().SyncTransforms();
        EXPECT_EQ(PhysicsOfScene().solverRowCount(), c.rows + 1) << "the drive is one row more";
    }
}

TEST_F(JointTest, LiftingAFreezeGivesTheHingeItsRowsBack) {
    Rigidbody& root = Ball("root", {0, 0, 0}, 0.5f, false);
    root.SetKinematic(true);
    Rigidbody& arm = Ball("arm", {1, 0, 0}, 0.5f, false);
    arm.SetConstraints(RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotationX |
                       RigidbodyConstraints::FreezeRotationY);
    auto& hinge = arm.gameObject().AddComponent<HingeJoint>();
    hinge.SetAxis({0, 0, 1});
    hinge.SetAnchor({-0.5f, 0, 0});
    hinge.SetConnectedBody(&root);
    StepPhysics(1);
    // No limits are set here, so the full hinge has 3 + 2 = 5 rows. The freezes idle three,
    // leaving the linear ones along x and y.
    ASSERT_EQ(PhysicsOfScene().solverRowCount(), 2);
    arm.SetConstraints(RigidbodyConstraints::None);
    // These are the motions the freeze used to stop. If the dropped rows did not return, the arm
    // would drift along z and tilt.
    arm.SetVelocity({0, 0, 3});
    arm.SetAngularVelocity({2, 1, 0});
    StepPhysics(30);
    EXPECT_EQ(PhysicsOfScene().solverRowCount(), 5);
    EXPECT_NEAR(arm.transform().position().z, 0, 0.02f) << "held in the plane by the joint alone";
    const Vector3 euler = arm.transform().eulerAngles();
    EXPECT_NEAR(std::min(euler.x, 360 - euler.x), 0, 1);
    EXPECT_NEAR(std::min(euler.y, 360 - euler.y), 0, 1);
}

TEST_F(JointTest, ConfigurableJointWithLockedMotionPullsTheBodyToTheConnectedAnchor) {
    GameObject& targetObject = Object("target", {2, 1, 0});
    auto& target = targetObject.AddComponent<Rigidbody>();
    // Kinematic, so the joint cannot drag the target towards the hand; the hand has to cover the
    // whole distance.
    target.SetKinematic(true);
    Rigidbody& hand = Ball("hand", {0, 0, 0}, 0.2f, false);
    auto& joint = hand.gameObject().AddComponent<ConfigurableJoint>();
    joint.xMotion = joint.yMotion = joint.zMotion = ConfigurableJointMotion::Locked;
    joint.SetConnectedBody(&target);
    // Turned off before the anchor is set by hand. An anchor worked out from the current poses
    // would already be satisfied with the hand about 2.24 away, and nothing would be pulled.
    joint.SetAutoConfigureConnectedAnchor(false);
    joint.SetConnectedAnchor({0, 0, 0});
    StepPhysics(60);
    EXPECT_NEAR(Vector3::Distance(hand.transform().position(), {2, 1, 0}), 0, 0.05f);

    // Locked motion follows the target when it moves.
    target.MovePosition({2, 3, 0});
    // Only the target was moved, so the hand's rise of 2 units comes from the joint alone.
    StepPhysics(60);
    EXPECT_NEAR(Vector3::Distance(hand.transform().position(), {2, 3, 0}), 0, 0.05f);
}

TEST_F(JointTest, FixedJointHoldsTwoBodiesTogetherAndTheyDoNotCollide) {
    Rigidbody& a = Ball("a", {0, 5, 0});
    Rigidbody& b = Ball("b", {0.6f, 5, 0});  // overlapping spheres: they would push apart
    auto& joint = b.gameObject().AddComponent<FixedJoint>();
    joint.SetConnectedBody(&a);
    auto& hooks = a.gameObject().AddComponent<HookRecorder>();
    StepPhysics(20);
    // Two radii of 0.5 would need a distance of 1, so staying at 0.6 shows both that the joint
    // holds and that no contact pushes the balls apart.
    EXPECT_NEAR(Vector3::Distance(a.transform().position(), b.transform().position()), 0.6f, 0.01f);
    EXPECT_TRUE(hooks.events.empty());
    EXPECT_LT(a.transform().position().y, 4.5f) << "falling together";
}

TEST_F(JointTest, AJointWaitsForItsBodiesAndBreaksWhenTheConnectedBodyIsDestroyed) {
    Rigidbody& a = Ball("a", {0, 0, 0}, 0.5f, false);
    GameObject& bObject = Object("b", {2, 0, 0});
    bObject.AddComponent<SphereCollider>();
    // Switched off before its Rigidbody is added, so the body is not in play when the joint first
    // looks for it.
    bObject.SetActive(false);
    auto& b = bObject.AddComponent<Rigidbody>();
    b.SetUseGravity(false);
    auto& joint = a.gameObject().AddComponent<FixedJoint>();
    joint.SetConnectedBody(&b);
    StepPhysics();
    EXPECT_FALSE(joint.IsBuilt()) << "the connected body is not in play yet";
    bObject.SetActive(true);
    StepPhysics();
    EXPECT_TRUE(joint.IsBuilt());
    // Only the connected object goes. The joint component lives on the other body and remains, so
    // it can still be asked whether it is built.
    DestroyImmediate(&bObject);
    StepPhysics();
    EXPECT_FALSE(joint.IsBuilt());
    EXPECT_EQ(PhysicsOfScene().constraintCount(), 0);
}

}  // namespace
}  // namespace physics_test
