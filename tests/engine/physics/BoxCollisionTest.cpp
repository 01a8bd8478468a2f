#include "engine/physics/BoxCollision.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::detail::BoxContact;
using engine::detail::CapsuleBoxContacts;
using engine::detail::SphereBoxContact;

// A box 4 x 2 (half 2 x 1) seen in its own frame; every case lies in the slice z = 0.
const btVector3 kHalf(2, 1, 0.3f);
constexpr btScalar kRadius = 0.2f;
constexpr btScalar kReach = 0.02f;

struct TouchCase {
    const char* name;
    btVector3 a, b;
    int contacts;
    btVector3 normal;
    btScalar distance;
};

class CapsuleBoxContactsTest : public ::testing::TestWithParam<TouchCase> {};

TEST_P(CapsuleBoxContactsTest, GivesTheContactsOfTheClosestFeatures) {
    const TouchCase& c = GetParam();
    BoxContact out[2];
    const int count = CapsuleBoxContacts(c.a, c.b, kRadius, kHalf, 0, kReach, out);
    ASSERT_EQ(count, c.contacts);
    for (int i = 0; i < count; ++i) {
        EXPECT_NEAR(out[i].normal.dot(c.normal), 1, 1e-5) << "contact " << i;
        EXPECT_NEAR(out[i].distance, c.distance, 1e-5) << "contact " << i;
        // The point lies on the box's surface.
        const btVector3 p = out[i].onBox;
        const btScalar outside = std::max(std::abs(p.x()) - kHalf.x(), std::abs(p.y()) - kHalf.y());
        EXPECT_NEAR(outside, 0, 1e-5) << "contact " << i;
    }
    if (count == 2) {
        EXPECT_GT((out[0].onBox - out[1].onBox).length(), 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CapsuleBoxContactsTest,
                         ::testing::Values(
                             // Lying along the top face, resting on it: one contact at each end.
                             TouchCase{"lying_on_top", {-1, 1.2f, 0}, {1, 1.2f, 0}, 2, {0, 1, 0}, 0},
                             // Lying along it, sunk a little: both ends push out along the face's normal.
                             TouchCase{"lying_sunk", {-1, 1.15f, 0}, {1, 1.15f, 0}, 2, {0, 1, 0}, -0.05f},
                             // Standing on the top face: its lower end.
                             TouchCase{"standing", {0.5f, 1.21f, 0}, {0.5f, 2.21f, 0}, 1, {0, 1, 0}, 0.01f},
                             // Beside the upper right corner, along the diagonal: the corner.
                             TouchCase{"at_corner",
                                       {2.15f, 1.15f, 0},
                                       {3, 2, 0},
                                       1,
                                       btVector3(1, 1, 0).normalized(),
                                       std::sqrt(2.0f) * 0.15f - 0.2f},
                             // Longer than the face, lying across it: the face's two corners touch its side.
                             TouchCase{"across", {-3, 1.2f, 0}, {3, 1.2f, 0}, 2, {0, 1, 0}, 0},
                             // Out of reach.
                             TouchCase{"apart", {-1, 1.5f, 0}, {1, 1.5f, 0}, 0, {0, 1, 0}, 0},
                             // Through the box near its right side: out through that side, the least overlap,
                             // where the side spans it.
                             TouchCase{"through_the_side", {1.9f, -2, 0}, {1.9f, 2, 0}, 2, {1, 0, 0}, -0.3f}),
                         [](const ::testing::TestParamInfo<TouchCase>& info) {
                             return std::string(info.param.name);
                         });

// Bullet's general convex search between a shape and the box about the origin (its corners
// rounded by its margin): the signed distance of the surfaces, from the closest points (apart) or
// the penetration (overlapping).
btScalar GeneralDistance(const btConvexShape& shape, const btTransform& pose, const btVector3& half) {
    btBoxShape box(half);
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver penetration;
    btGjkPairDetector detector(&shape, &box, &simplex, &penetration);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = pose;
    input.m_transformB.setIdentity();
    btPointCollector result;
    detector.getClosestPoints(input, result, nullptr);
    EXPECT_TRUE(result.m_hasResult);
    return result.m_distance;
}

// Over random capsules about the box, the closest contact is as far (or as deep) as Bullet's
// general search finds.
TEST(BoxCollisionTest, TheClosestCapsuleContactAgreesWithBulletsGeneralSearch) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> where(-3.5f, 3.5f), turn(0, 6.2831853f), length(0.2f, 2.5f);
    // Deep in z, so that the general search never pushes out through the front or back.
    const btVector3 half(2, 1, 5);
    int apart = 0, overlapping = 0;
    for (int i = 0; i < 400; ++i) {
        const btVector3 centre(where(random), where(random) * 0.7f, 0);
        const float angle = turn(random), segment = length(random);
        const btVector3 along(std::cos(angle) * segment * 0.5f, std::sin(angle) * segment * 0.5f, 0);
        BoxContact out[2];
        const int count = CapsuleBoxContacts(centre - along, centre + along, kRadius, half,
                                             btBoxShape(half).getMargin(), 100, out);
        ASSERT_GE(count, 1) << "case " << i;
        btCapsuleShape capsule(kRadius, segment);
        btTransform pose(btQuaternion(btVector3(0, 0, 1), angle - 1.5707963f), centre);
        const btScalar general = GeneralDistance(capsule, pose, half);
        EXPECT_NEAR(out[0].distance, general, 2e-3) << "case " << i;
        (general > 0 ? apart : overlapping)++;
    }
    // Both kinds were tried.
    EXPECT_GT(apart, 100);
    EXPECT_GT(overlapping, 50);
}

// The same for spheres anywhere about the box, in three dimensions, and the contact points out
// of the box along the line to the sphere's centre when apart.
TEST(BoxCollisionTest, TheSphereContactAgreesWithBulletsGeneralSearch) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> where(-3, 3), size(0.1f, 0.8f);
    const btVector3 half(2, 1, 0.6f);
    int apart = 0, overlapping = 0;
    for (int i = 0; i < 400; ++i) {
        const btVector3 centre(where(random), where(random) * 0.6f, where(random) * 0.4f);
        const btScalar radius = size(random);
        BoxContact out;
        ASSERT_EQ(SphereBoxContact(centre, radius, half, btBoxShape(half).getMargin(), 100, out), 1);
        btSphereShape sphere(radius);
        const btScalar general =
            GeneralDistance(sphere, btTransform(btQuaternion::getIdentity(), centre), half);
        EXPECT_NEAR(out.distance, general, 2e-3) << "case " << i;
        if (general > 0) {
            EXPECT_NEAR((centre - out.onBox).normalized().dot(out.normal), 1, 1e-4) << "case " << i;
            ++apart;
        } else {
            ++overlapping;
        }
    }
    EXPECT_GT(apart, 100);
    EXPECT_GT(overlapping, 50);
}

using BoxCollisionSceneTest = PhysicsFixture;

// Through the world, either way round: a capsule dropped flat onto a box comes to rest lying on
// its surface, and a box dropped onto a capsule lying still stops on it; a capsule tilted out of
// the box's slice (Bullet's general search) lands on it too.
TEST_F(BoxCollisionSceneTest, CapsulesAndBoxesStopOnEachOtherEitherWayRound) {
    auto lying = [](const char* name, Vector3 position, float radius, float height) -> GameObject& {
        GameObject& go = Object(name, position);
        go.transform().SetRotation(Quaternion::Euler(0, 0, 90));
        auto& shape = go.AddComponent<CapsuleCollider>();
        shape.SetRadius(radius);
        shape.SetHeight(height);
        return go;
    };
    Ground("ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& capsule = lying("capsule", {-4, 1, 0}, 0.25f, 2);
    capsule.AddComponent<Rigidbody>();
    lying("log", {4, 3, 0}, 0.5f, 4);
    GameObject& crate = Object("crate", {4, 5, 0});
    crate.AddComponent<BoxCollider>().SetSize({1, 1, 1});
    crate.AddComponent<Rigidbody>();
    GameObject& tilted = Object("tilted", {-7, 2, 0});
    tilted.transform().SetRotation(Quaternion::Euler(40, 0, 0));
    tilted.AddComponent<CapsuleCollider>().SetRadius(0.25f);
    tilted.AddComponent<Rigidbody>();
    StepPhysics(40);
    EXPECT_GT(crate.transform().position().y, 3.9f);  // on the log's top (3.5) and not through it
    StepPhysics(110);
    EXPECT_NEAR(capsule.transform().position().y, 0.25f, 0.02f);
    EXPECT_NEAR(std::abs(capsule.transform().up().x), 1, 1e-3);  // still lying flat
    EXPECT_GT(tilted.transform().position().y, 0.2f);
    EXPECT_LT(tilted.transform().position().y, 1.0f);
}

}  // namespace
}  // namespace physics_test
