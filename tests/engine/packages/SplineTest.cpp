/*
 * Builds splines from a few points and checks projection, length, sampling and lookup by distance
 * against values that can be worked out by hand. Points are given in the object's local space
 * while results come back in world space, so the transform takes part in the expected numbers.
 */
#include <gtest/gtest.h>

#include "engine/packages/Spline.h"
#include "tests/support/HeadlessFixture.h"

namespace {

using namespace engine;

class SplineTest : public testing_support::HeadlessFixture {
protected:
    Spline& Make(std::vector<Vector3> points, Spline::Type type, Vector3 position = {}) {
        GameObject& go = GameObject::Create("spline");
        go.transform().SetPosition(position);
        auto& s = go.AddComponent<Spline>();
        s.SetType(type);
        s.SetPoints(std::move(points));
        return s;
    }
};

TEST_F(SplineTest, PolylineProjectionAndDistancesAreExact) {
    // With the object at x = 1 the path runs from (1, 0, 0) through (11, 0, 0) to (11, 10, 0).
    Spline& s = Make({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, Spline::Type::Linear, {1, 0, 0});
    EXPECT_FLOAT_EQ(s.Length(), 20);
    SplineSample p = s.Project({5, 3, 0});
    EXPECT_EQ(p.position, Vector3(5, 0, 0));
    EXPECT_FLOAT_EQ(p.distance, 4);
    EXPECT_EQ(p.direction, Vector3(1, 0, 0));
    EXPECT_EQ(s.Project({20, 5, 0}).position, Vector3(11, 5, 0));
    EXPECT_EQ(s.Project({-5, -5, 0}).position, Vector3(1, 0, 0)) << "clamped to the start";
    // Of 15 units, 10 use up the first segment and 5 climb the second.
    EXPECT_EQ(s.EvaluateAtDistance(15).position, Vector3(11, 5, 0));
    EXPECT_EQ(s.EvaluateAtDistance(99).position, Vector3(11, 10, 0));
    EXPECT_DOUBLE_EQ(s.Evaluate(0.5).percent, 0.5);
    auto samples = s.Sample(5);
    ASSERT_EQ(samples.size(), 5u);
    EXPECT_EQ(samples[1], Vector3(6, 0, 0));
    EXPECT_EQ(samples[4], Vector3(11, 10, 0));
}

TEST_F(SplineTest, CatmullRomPassesThroughItsPointsAndFollowsTheTransform) {
    Spline& s = Make({{0, 0, 0}, {5, 5, 0}, {10, 0, 0}}, Spline::Type::CatmullRom);
    EXPECT_NEAR(Vector3::Distance(s.Project({5, 8, 0}).position, {5, 5, 0}), 0, 1e-3f);
    EXPECT_GT(s.Length(), 2 * std::sqrt(50.0f)) << "the curve bulges past the chords";
    s.transform().SetPosition({0, 10, 0});
    EXPECT_NEAR(Vector3::Distance(s.Project({5, 20, 0}).position, {5, 15, 0}), 0, 1e-3f);
    // Doubling x moves the last point from 10 to 20, with the object still raised by 10.
    s.transform().SetLocalScale({2, 1, 1});
    EXPECT_NEAR(s.Project({20, 10, 0}).position.x, 20, 1e-3f);
}

TEST_F(SplineTest, ClosedCurvesWrapAndDegenerateCurvesAnswerSafely) {
    Spline& loop = Make({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}, Spline::Type::Linear);
    loop.SetClosed(true);
    EXPECT_FLOAT_EQ(loop.Length(), 16);
    // Distance wraps on a closed curve: 17 - 16 leaves 1. An open one stops at its end, as 99 does
    // above.
    EXPECT_EQ(loop.EvaluateAtDistance(17).position, Vector3(1, 0, 0));
    EXPECT_EQ(loop.Project({-1, 2, 0}).position, Vector3(0, 2, 0)) << "the closing segment counts";

    Spline& empty = Make({}, Spline::Type::CatmullRom, {3, 3, 3});
    // With no points to project onto, the object's own position is the answer.
    EXPECT_EQ(empty.Project({0, 0, 0}).position, Vector3(3, 3, 3));
    EXPECT_EQ(empty.Length(), 0);
    Spline& single = Make({{1, 0, 0}}, Spline::Type::CatmullRom);
    EXPECT_EQ(single.Project({9, 9, 9}).position, Vector3(1, 0, 0));
    EXPECT_EQ(single.Sample(3).size(), 3u);
}

}  // namespace
