/*
 * Checks rotations, smoothing and float ranges against values that can be worked out by hand, and
 * otherwise against properties that must hold, such as unit length, right angles and no overshoot.
 * Results that pass through trigonometry or many steps are compared with a tolerance, while the
 * simple range sums are compared exactly.
 */
#include <gtest/gtest.h>

#include "engine/math/FloatRange.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/random/Random.h"
#include "tests/support/VectorExpect.h"

using namespace engine;
using testing_support::ExpectNear;

namespace {

TEST(QuaternionTest, EulerAnglesRoundTrip) {
    // Every x turn is within 90 degrees of level (300 counts as -60). Inside those limits a
    // rotation has just one set of angles, so the angles themselves can be compared.
    const Vector3 cases[] = {{0, 0, 0},      {0, 0, 90},   {30, 45, 60},
                             {350, 10, 200}, {80, 270, 5}, {300, 120, 359}};
    for (Vector3 e : cases) {
        const Quaternion q = Quaternion::Euler(e);
        ExpectNear(q.eulerAngles(), e, 2e-3f);
        EXPECT_TRUE(Quaternion::Euler(q.eulerAngles()) == q);
    }
    // Side view: a turn about the axis facing the viewer.
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
    // Straight up or down the y and z turns share an axis; the rotation still survives.
    const Quaternion pitched = Quaternion::Euler(90, 30, 20);
    // Here many sets of angles give the same rotation, so only the rotations are compared.
    EXPECT_TRUE(Quaternion::Euler(pitched.eulerAngles()) == pitched);
}

TEST(QuaternionTest, LookRotationPointsForwardAndKeepsUpInItsPlane) {
    const Vector3 forwards[] = {{1, 0, 0}, {0, 0, -3}, {1, 2, 3}, {0, 5, 0}, {0, -1, 0}};
    for (Vector3 f : forwards) {
        const Quaternion q = Quaternion::LookRotation(f);
        ExpectNear(q * Vector3::forward(), f.normalized());
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        const Vector3 up = q * Vector3::up();
        EXPECT_NEAR(Vector3::Dot(up, f.normalized()), 0.0f, 1e-5f);
        // For a vertical direction, up lies flat and its y is about 0, so it has no lean to check.
        if (std::abs(f.normalized().y) < 0.99f) {
            EXPECT_GT(up.y, 0.0f) << "up leans towards the world's up";
        }
    }
    // A zero vector has no direction to look in and gives the identity.
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero()) == Quaternion::identity());
}

TEST(MathfTest, SmoothDampConvergesWithoutOvershoot) {
    float value = 0, velocity = 0;
    float highest = 0;
    // 180 steps of 1/60 s are 3 s, ten times the smoothing time. The velocity is carried from step
    // to step through the reference.
    for (int i = 0; i < 180; ++i) {
        value = Mathf::SmoothDamp(value, 10, velocity, 0.3f, Mathf::Infinity, 1.0f / 60);
        highest = std::max(highest, value);
    }
    EXPECT_NEAR(value, 10.0f, 0.01f);
    EXPECT_LE(highest, 10.0f);

    Vector3 v{}, vVelocity{};
    for (int i = 0; i < 180; ++i)
        v = Vector3::SmoothDamp(v, {3, -4, 0}, vVelocity, 0.3f, Mathf::Infinity, 1.0f / 60);
    ExpectNear(v, {3, -4, 0}, 0.01f);

    float limited = 0, limitedVelocity = 0;
    // At a top speed of 1 per second, one step of 1/60 s may cover at most 1/60.
    limited = Mathf::SmoothDamp(limited, 100, limitedVelocity, 0.3f, 1.0f, 1.0f / 60);
    EXPECT_LE(limited, 1.0f / 60 + 1e-4f) << "the speed limit holds";
}

TEST(FloatRangeTest, BuildingLerpingAndRanges) {
    const FloatRange raised(5, 2);
    EXPECT_EQ(raised.Min(), 5);
    EXPECT_EQ(raised.Max(), 5) << "a max below min is raised to min";
    EXPECT_EQ(raised.InverseLerp(7), 0) << "0 when min equals max";
    const FloatRange single(3);
    EXPECT_EQ(single.Min(), 3);
    EXPECT_EQ(single.Max(), 3);

    const FloatRange r(2, 6);
    EXPECT_EQ(r.Avg(), 4);
    EXPECT_EQ(r.Lerp(0.25f), 3);
    EXPECT_EQ(r.Lerp(-1), 2);
    EXPECT_EQ(r.Lerp(5), 6);
    // (5 - 2) / (6 - 2) = 0.75. Values outside the range are held to 0 and 1, as Lerp holds its
    // factor.
    EXPECT_EQ(r.InverseLerp(5), 0.75f);
    EXPECT_EQ(r.InverseLerp(-10), 0);
    EXPECT_EQ(r.InverseLerp(10), 1);
    EXPECT_TRUE(r.IsInRange(2));
    EXPECT_TRUE(r.IsInRange(6));
    EXPECT_FALSE(r.IsInRange(6.001f));
    EXPECT_EQ(r.Clamp(9), 6);

    // A fixed seed makes the draws repeatable, so the checks that they come within 0.05 of both
    // ends can't fail by chance.
    Random::InitState(3);
    float lowest = 10, highest = 0;
    for (int i = 0; i < 2000; ++i) {
        const float v = r.RandomValueInRange();
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    EXPECT_GE(lowest, 2);
    EXPECT_LE(highest, 6);
    EXPECT_LT(lowest, 2.05f);
    EXPECT_GT(highest, 5.95f);
}

}  // namespace
