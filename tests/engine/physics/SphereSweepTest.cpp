#include "engine/physics/SphereSweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using engine::detail::SweepHit;
using engine::detail::SweepSphere;

// Bullet's general cast of a ball along the path against the object, with the sinking it allows:
// the fraction of the way where it stops, 1 when it never does.
btScalar GeneralCast(btCollisionObject& object, const btVector3& from, const btVector3& to, btScalar radius,
                     btScalar allowed) {
    btSphereShape ball(radius);
    btCollisionWorld::ClosestConvexResultCallback result(from, to);
    btCollisionWorld::objectQuerySingle(
        &ball, btTransform(btQuaternion::getIdentity(), from), btTransform(btQuaternion::getIdentity(), to),
        &object, object.getCollisionShape(), object.getWorldTransform(), result, allowed);
    return result.hasHit() ? result.m_closestHitFraction : btScalar(1);
}

// The least signed distance between the ball and the shape along the path, sampled: how deep the
// ball gets at most.
btScalar DeepestAlong(btCollisionObject& object, const btVector3& from, const btVector3& to,
                      btScalar radius) {
    btScalar least = BT_LARGE_FLOAT;
    for (int i = 0; i <= 400; ++i) {
        const btVector3 at = from.lerp(to, btScalar(i) / 400);
        const btCollisionShape* shape = object.getCollisionShape();
        const btVector3 local = object.getWorldTransform().invXform(at);
        btScalar d = 0;
        if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
            d = local.length() - static_cast<const btSphereShape*>(shape)->getRadius();
        } else if (shape->getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
            const auto* c = static_cast<const btCapsuleShape*>(shape);
            const btScalar h = c->getHalfHeight();
            btVector3 p = local;
            p[c->getUpAxis()] = std::clamp(p[c->getUpAxis()], -h, h);
            d = (local - p).length() - c->getRadius();
        } else {
            const auto* b = static_cast<const btBoxShape*>(shape);
            const btScalar m = b->getMargin();
            const btVector3 core = b->getHalfExtentsWithMargin() - btVector3(m, m, m);
            const btVector3 q(std::clamp(local.x(), -core.x(), core.x()),
                              std::clamp(local.y(), -core.y(), core.y()),
                              std::clamp(local.z(), -core.z(), core.z()));
            d = (local - q).length() - m;  // deeper inside counts as just touching: enough here
        }
        least = std::min(least, d - radius);
    }
    return least;
}

// Over random straight paths of a ball past a sphere, a capsule and a turned box, the direct test
// stops the ball where Bullet's general cast does, and lets it pass where the cast does.
TEST(SphereSweepTest, StopsWhereBulletsGeneralCastStops) {
    constexpr btScalar kAllowed = 0.04f, kDepth = 0.039f;
    btSphereShape sphere(0.5f);
    btCapsuleShape capsule(0.3f, 1.2f);
    btBoxShape box(btVector3(1, 0.4f, 0.6f));
    btCollisionShape* shapes[] = {&sphere, &capsule, &box};
    std::mt19937 random(5);
    std::uniform_real_distribution<float> where(-2.5f, 2.5f), size(0.1f, 0.35f), turn(-3.1f, 3.1f);
    int stopped = 0, passed = 0;
    for (int i = 0; i < 600; ++i) {
        btCollisionObject object;
        object.setCollisionShape(shapes[i % 3]);
        btQuaternion q;
        q.setEulerZYX(turn(random), turn(random) * 0.3f, turn(random) * 0.3f);
        object.setWorldTransform(btTransform(q, btVector3(0.1f, -0.2f, 0.05f)));
        const btVector3 from(where(random), where(random), where(random) * 0.3f);
        const btVector3 to(where(random), where(random), where(random) * 0.3f);
        const btScalar radius = size(random);
        // Only paths that start clear of the shape: one that starts inside stops at once either way.
        const btScalar startDepth = DeepestAlong(object, from, from, radius);
        if (startDepth < 0.05f) continue;
        // Grazing paths, that barely reach the depth, may go either way.
        if (std::abs(DeepestAlong(object, from, to, radius) + kDepth) < 0.01f) continue;
        const btScalar general = GeneralCast(object, from, to, radius, kAllowed);
        SweepHit hit;
        bool handled = false;
        const bool stops = SweepSphere(object, from, to, radius, kDepth, hit, handled);
        ASSERT_TRUE(handled);
        ASSERT_EQ(stops, general < 1) << "case " << i;
        if (stops) {
            EXPECT_NEAR(hit.fraction, general, 0.01f) << "case " << i;
            ++stopped;
        } else {
            ++passed;
        }
    }
    EXPECT_GT(stopped, 60);
    EXPECT_GT(passed, 60);
}

using SweepSceneTest = physics_test::PhysicsFixture;

// Through the world: a fast ball swept at a thin wall stops at it, whether the wall is a box (the
// direct test) or two boxes on one body (a compound: Bullet's general cast), instead of passing
// through in one step.
TEST_F(SweepSceneTest, AFastBallStopsAtAThinWallOfEitherKind) {
    using namespace engine;
    auto shoot = [](const char* name, float y) {
        GameObject& go = Object(name, {-3, y, 0});
        go.AddComponent<SphereCollider>().SetRadius(0.2f);
        auto& rb = go.AddComponent<Rigidbody>();
        rb.SetUseGravity(false);
        rb.SetContinuousCollision(true);
        rb.SetVelocity({150, 0, 0});  // 3 units a step
        return &go;
    };
    Ground("wall", {0, 0, 0}, {0.1f, 1, 4});
    GameObject& compound = Object("compound wall", {0, 4, 0});
    auto& body = compound.AddComponent<Rigidbody>();
    body.SetKinematic(true);
    for (float y : {-0.5f, 0.5f}) {
        GameObject& part = GameObject::Create("part", compound.transform());
        part.transform().SetLocalPosition({0, y, 0});
        part.AddComponent<BoxCollider>().SetSize({0.1f, 1, 4});
    }
    GameObject* atBox = shoot("at the box", 0);
    GameObject* atCompound = shoot("at the compound", 4);
    StepPhysics(3);
    EXPECT_LT(atBox->transform().position().x, 0);
    EXPECT_LT(atCompound->transform().position().x, 0);
}

}  // namespace
