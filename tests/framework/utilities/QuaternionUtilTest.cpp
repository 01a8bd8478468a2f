/*
 * Checks quaternion helpers for relative rotation, angular velocity, integration and smoothing. A
 * quaternion and its negation describe the same turn, so results are compared either without
 * regard to sign or, where the shorter way matters, by the sign of w. The smoothing calls carry
 * their rate in a variable passed back in on the next call.
 */
#include <gtest/gtest.h>

#include "framework/utilities/QuaternionUtil.h"

using engine::Quaternion;
using engine::Vector3;
using Q = KelvoGames::QuaternionUtil;

namespace {

// For unit quaternions the dot product is the cosine of half the angle between them, and its
// absolute value ignores the sign. The tolerance of 1e-5 allows about half a degree.
void ExpectSameRotation(Quaternion a, Quaternion b) {
    EXPECT_NEAR(std::abs(Quaternion::Dot(a, b)), 1.0f, 1e-5f)
        << a.x << " " << a.y << " " << a.z << " " << a.w;
}

TEST(QuaternionUtilTest, ShortestRotationOfOneRotationIsTheIdentityEvenWhenNegated) {
    const Quaternion q = Quaternion::Euler(30, 60, 10);
    const Quaternion same = Q::ShortestRotation(q, q);
    const Quaternion negated = Q::ShortestRotation(q, Q::Multiply(q, -1));
    EXPECT_NEAR(same.w, 1.0f, 1e-6f);
    EXPECT_NEAR(negated.w, 1.0f, 1e-6f) << "not the identity's negation: the shorter way";
    const Quaternion from = Quaternion::Euler(0, 0, 10), to = Quaternion::Euler(0, 0, 50);
    // The first argument is the goal: the result, applied after from, turns 10 degrees into 50.
    ExpectSameRotation(Q::ShortestRotation(to, from) * from, to);
}

TEST(QuaternionUtilTest, AngularVelocityRoundTripsAndIntegratesToTheTurnedRotation) {
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    const Vector3 w{0.3f, -1.2f, 2.0f};
    const Vector3 back = Q::DerivToAngVel(q, Q::AngVelToDeriv(q, w));
    EXPECT_NEAR(back.x, w.x, 1e-5f);
    EXPECT_NEAR(back.y, w.y, 1e-5f);
    EXPECT_NEAR(back.z, w.z, 1e-5f);

    Quaternion r = Quaternion::identity();
    const float quarterTurnPerSecond = 1.5707964f;
    // 1000 steps of 0.001 s at π/2 radians per second add up to 90 degrees.
    for (int i = 0; i < 1000; ++i) r = Q::IntegrateRotation(r, {0, 0, quarterTurnPerSecond}, 0.001f);
    ExpectSameRotation(r, Quaternion::Euler(0, 0, 90));
    const Quaternion zero = Q::IntegrateRotation({0, 0, 0, 0}, {1, 0, 0}, 0.1f);
    EXPECT_EQ(Quaternion::Dot(zero, zero), 0.0f) << "no length: all zeros, not the identity";
}

TEST(QuaternionUtilTest, SmoothDampConvergesFromTheOppositeHemisphereAndReportsItsRate) {
    const Quaternion target = Quaternion::Euler(0, 0, 120);
    // Negated on purpose, so the start lies on the opposite side from the target and must be
    // treated as the same 10 degree turn.
    Quaternion rot = Q::Multiply(Quaternion::Euler(0, 0, 10), -1);
    Quaternion deriv{};
    const Quaternion before = rot;
    rot = Q::SmoothDamp(rot, target, deriv, 0.2f, 0.02f);
    EXPECT_NEAR(deriv.w, (rot.w - before.w) / 0.02f, 1e-3f);
    for (int i = 0; i < 300; ++i) rot = Q::SmoothDamp(rot, target, deriv, 0.2f, 0.02f);
    ExpectSameRotation(rot, target);
    EXPECT_EQ(Q::SmoothDamp(rot, target, deriv, 0.2f, 0.0f).w, rot.w) << "a frame of no time changes nothing";
}

TEST(QuaternionUtilTest, EulerSmoothingTakesTheShorterWayInBothDirections) {
    Vector3 velocity{};
    Vector3 angles{350, 10, 0};
    // The result is kept apart from angles, so the loop below restarts at 350 and 10, though with
    // the velocity this call left behind.
    const Vector3 first = Q::SmoothDampEuler(angles, {10, 350, 0}, velocity, 0.1f, 0.02f);
    EXPECT_GT(first.x, 350.0f) << "350 -> 10 turns up through 360";
    EXPECT_LT(first.y, 10.0f) << "10 -> 350 turns down through 0";
    for (int i = 0; i < 200; ++i) angles = Q::SmoothDampEuler(angles, {10, 350, 0}, velocity, 0.1f, 0.02f);
    // Angles are not wrapped back into 0 to 360: 350 + 20 ends at 370, and 10 - 20 at -10.
    EXPECT_NEAR(angles.x, 370.0f, 0.01f);
    EXPECT_NEAR(angles.y, -10.0f, 0.01f);
}

}  // namespace
