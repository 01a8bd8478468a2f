/*
 * Tries three physics helpers on small scenes advanced 0.02 s at a time: one damps spin and rights
 * a tilted body, one puts bodies back in their starting poses, and one switches off contact
 * between two groups of colliders. Each test builds its scene inside the LoadScene builder, keeps
 * raw pointers to the bodies it will check, then steps and reads the result. Several expected
 * values are worked out for that step length and change with it.
 */
#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/input/IgnoreColliders.h"
#include "game/input/RigidbodyResetter.h"
#include "game/input/RigidbodyRotationStabilizer.h"
#include "tests/support/HeadlessFixture.h"

namespace {

using namespace engine;

class PhysicsBodyHelpersTest : public testing_support::HeadlessFixture {
protected:
    void StepPhysics(int steps = 1) { Step(steps, 0.02); }

    // Gravity and angular drag are off so that a change of spin can be put down to the helper and
    // not to the body's own settings.
    static Rigidbody& FloatingBody(GameObject& go) {
        go.AddComponent<BoxCollider>();
        auto& rb = go.AddComponent<Rigidbody>();
        rb.SetUseGravity(false);
        rb.SetAngularDrag(0);
        return rb;
    }
};

TEST_F(PhysicsBodyHelpersTest, StabilizerOnlyDampsTheTurnAboutTheFreeAxis) {
    Rigidbody* rb = nullptr;
    LoadScene("s", [&rb](Scene&) {
        GameObject& go = GameObject::Create("spinner");
        go.transform().SetRotation(Quaternion::Euler(0, 30, 0));
        rb = &FloatingBody(go);
        rb->SetAngularVelocity({0, 2, 0});
        go.AddComponent<RigidbodyRotationStabilizer>();
    });
    StepPhysics();
    // One step takes spin × 1 × 0.02 off the yaw rate: 2 − 0.04 = 1.96. The body starts yawed by
    // 30 degrees, so x and z staying at 0 shows that a heading alone does not count as a tilt.
    EXPECT_NEAR(rb->angularVelocity().y, 2 - 2 * 1 * 0.02f, 1e-4f);
    EXPECT_NEAR(rb->angularVelocity().x, 0, 1e-5f);
    EXPECT_NEAR(rb->angularVelocity().z, 0, 1e-5f);
}

TEST_F(PhysicsBodyHelpersTest, StabilizerPullsATippedBodyBackUpright) {
    Rigidbody* rb = nullptr;
    LoadScene("s", [&rb](Scene&) {
        GameObject& go = GameObject::Create("tipped");
        go.transform().SetRotation(Quaternion::Euler(0, 0, 90));
        rb = &FloatingBody(go);
        go.AddComponent<RigidbodyRotationStabilizer>();
    });
    StepPhysics();
    // Angular acceleration of (pi / 2) × 25 ≈ 39.3 back towards upright, for one step.
    EXPECT_NEAR(rb->angularVelocity().z, -Mathf::PI / 2 * 25 * 0.02f, 1e-3f);
    // 300 more steps are six seconds, time for the swing to die down to within one degree of
    // upright.
    StepPhysics(300);
    EXPECT_NEAR(Vector3::Angle(rb->transform().up(), Vector3::up()), 0, 1.0f);
}

TEST_F(PhysicsBodyHelpersTest, ResetterPutsEveryBodyBackAtRest) {
    Rigidbody* root = nullptr;
    Rigidbody* limb = nullptr;
    Rigidbody* hidden = nullptr;
    RigidbodyResetter* resetter = nullptr;
    LoadScene("s", [&](Scene&) {
        GameObject& go = GameObject::Create("ragdoll");
        go.transform().SetPosition({0, 2, 0});
        root = &FloatingBody(go);
        GameObject& arm = GameObject::Create("arm", go.transform());
        arm.transform().SetLocalPosition({1.5f, 0, 0});
        arm.transform().SetLocalRotation(Quaternion::Euler(0, 0, 20));
        limb = &FloatingBody(arm);
        GameObject& off = GameObject::Create("off", go.transform());
        off.transform().SetLocalPosition({-3, 0, 0});
        hidden = &FloatingBody(off);
        // Switched off before the resetter is added, which leaves the root and the arm to be
        // counted.
        off.SetActive(false);
        resetter = &go.AddComponent<RigidbodyResetter>();
    });
    EXPECT_EQ(resetter->bodyCount(), 2) << "inactive descendants are not collected";
    root->SetVelocity({0, 3, 0});
    limb->SetVelocity({0, -4, 0});
    limb->SetAngularVelocity({0, 0, 3});
    // In 0.4 s the root rises by about 1.2 and the limb sinks by about 1.6. The limb must be well
    // out of place first, or the checks after the reset would prove nothing.
    StepPhysics(20);
    ASSERT_GT(Vector3::Distance(limb->transform().localPosition(), {1.5f, 0, 0}), 0.5f);
    resetter->Reset();
    // Velocity left over from before the reset would show up in this step: 3 × 0.02 = 0.06, far
    // beyond the tolerance of 1e-4.
    StepPhysics();
    EXPECT_NEAR(Vector3::Distance(root->transform().position(), {0, 2, 0}), 0, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(limb->transform().localPosition(), {1.5f, 0, 0}), 0, 1e-4f);
    EXPECT_TRUE(limb->transform().localRotation() == Quaternion::Euler(0, 0, 20));
    EXPECT_EQ(root->velocity(), Vector3::zero());
    EXPECT_EQ(limb->angularVelocity(), Vector3::zero());
    (void)hidden;
}

TEST_F(PhysicsBodyHelpersTest, IgnoreCollidersSeparatesTheTwoGroupsOnly) {
    Rigidbody* ghost = nullptr;
    Rigidbody* solid = nullptr;
    LoadScene("s", [&](Scene&) {
        auto& ground = GameObject::Create("ground").AddComponent<BoxCollider>();
        ground.SetSize({20, 1, 20});
        ground.transform().SetPosition({0, -0.5f, 0});
        auto make = [](const char* name, float x) -> Rigidbody& {
            GameObject& go = GameObject::Create(name);
            go.transform().SetPosition({x, 1, 0});
            go.AddComponent<SphereCollider>();
            return go.AddComponent<Rigidbody>();
        };
        ghost = &make("ghost", -2);
        solid = &make("solid", 2);
        auto& filter = GameObject::Create("filter").AddComponent<IgnoreColliders>();
        filter.SetGroups({ghost->GetComponent<Collider>()}, {&ground});
        auto& none = GameObject::Create("none").AddComponent<IgnoreColliders>();
        none.SetGroups({}, {solid->GetComponent<Collider>(), &ground});
    });
    StepPhysics(50);
    // The slab spans y = −1 to 0, so a centre below −1 after one second has passed right through
    // it.
    EXPECT_LT(ghost->transform().position().y, -1.0f);
    EXPECT_NEAR(solid->transform().position().y, 0.5f, 0.05f) << "an empty group ignores nothing";
}

}  // namespace
