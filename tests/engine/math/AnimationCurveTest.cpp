#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/AnimationCurve.h"

using namespace engine;

namespace {

TEST(AnimationCurveTest, FactoriesAndClampingOutsideTheKeys) {
    const AnimationCurve line = AnimationCurve::Linear(1, 2, 3, 6);
    const struct {
        float time, expected;
    } cases[] = {{-5, 2}, {1, 2}, {1.5f, 3}, {2, 4}, {2.75f, 5.5f}, {3, 6}, {100, 6}};
    for (auto c : cases) EXPECT_NEAR(line.Evaluate(c.time), c.expected, 1e-5f) << c.time;

    const AnimationCurve flat = AnimationCurve::Constant(0, 1, 0.7f);
    for (float t : {-1.0f, 0.0f, 0.3f, 1.0f, 9.0f}) EXPECT_FLOAT_EQ(flat.Evaluate(t), 0.7f);

    // Equal times make one key, not a division by zero.
    EXPECT_EQ(AnimationCurve::Linear(2, 1, 2, 5).length(), 1);
    EXPECT_FLOAT_EQ(AnimationCurve::Linear(2, 1, 2, 5).Evaluate(3), 1);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0);
}

TEST(AnimationCurveTest, HermiteSegmentsUseBothTangentsOverTheSegmentsLength) {
    // Flat tangents: the smooth step.
    const AnimationCurve ease{{0, 0}, {1, 1}};
    EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-6f);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-6f);

    // Slopes of 1 over a segment 2 long reproduce the straight line exactly; tangents taken per
    // unit of the normalised segment instead would bend it.
    const AnimationCurve slope{{0, 0, 0, 1}, {2, 2, 1, 0}};
    for (float t : {0.25f, 0.5f, 1.0f, 1.5f}) EXPECT_NEAR(slope.Evaluate(t), t, 1e-5f) << t;

    // Only the left key's out-tangent and the right key's in-tangent shape a segment.
    const AnimationCurve bump{{0, 0, 99, 2}, {1, 0, 0, -99}};
    EXPECT_NEAR(bump.Evaluate(0.5f), 0.25f, 1e-6f);

    // An infinite tangent holds the value: a step.
    const AnimationCurve step{{0, 1, 0, INFINITY}, {1, 5}};
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1);
    EXPECT_FLOAT_EQ(step.Evaluate(1), 5);
}

TEST(AnimationCurveTest, KeysStayInTimeOrderWithOneKeyPerTime) {
    AnimationCurve curve{{2, 20}, {0, 0}, {1, 10}};
    ASSERT_EQ(curve.length(), 3);
    EXPECT_FLOAT_EQ(curve.keys()[1].time, 1);
    EXPECT_EQ(curve.AddKey(1, 99), -1);  // refused: the curve keeps its value there
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 10);
    EXPECT_EQ(curve.AddKey(NAN, 1), -1);
    EXPECT_EQ(curve.AddKey(0.5f, 3), 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 3);
    curve.RemoveKey(1);
    curve.RemoveKey(7);  // out of range: nothing
    EXPECT_EQ(curve.length(), 3);
    EXPECT_FLOAT_EQ(curve.Evaluate(NAN), 0);
}

}  // namespace
