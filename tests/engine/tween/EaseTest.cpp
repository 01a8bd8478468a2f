/*
 * Compares the engine's easing curves, computed in float, with separate double precision formulas.
 * A table pairs each ease with its reference function, and one test walks that table at five
 * times; the others check clamping outside 0..1 and the printed names.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

// The reference curves, written independently in the closed forms of the usual ease charts.
constexpr double kPi = 3.14159265358979323846;
// c3 = c1 + 1 makes the InBack curve end at c3 - c1 = 1. c4 and c5 turn the scaled time of the
// elastic curves into an angle: a full swing takes 3 / 10 = 0.3 of the time with c4 and 4.5 / 20 =
// 0.225 with c5.
constexpr double c1 = 1.70158, c2 = c1 * 1.525, c3 = c1 + 1, c4 = 2 * kPi / 3, c5 = 2 * kPi / 4.5;

// Four parabolas that meet at height 1, because n1 equals d1 squared. For x = 0.5 the second
// applies: 7.5625 * (0.5 - 0.5455)² + 0.75 is about 0.7656.
double OutBounce(double x) {
    const double n1 = 7.5625, d1 = 2.75;
    if (x < 1 / d1) return n1 * x * x;
    if (x < 2 / d1) return n1 * (x - 1.5 / d1) * (x - 1.5 / d1) + 0.75;
    if (x < 2.5 / d1) return n1 * (x - 2.25 / d1) * (x - 2.25 / d1) + 0.9375;
    return n1 * (x - 2.625 / d1) * (x - 2.625 / d1) + 0.984375;
}

struct Case {
    Ease ease;
    std::function<double(double)> f;
};

// Each entry names its ease, so the order of the rows does not matter to the comparison.
std::vector<Case> Cases() {
    using std::cos, std::sin, std::pow, std::sqrt;
    return {
        {Ease::Linear, [](double x) { return x; }},
        {Ease::InSine, [](double x) { return 1 - cos(x * kPi / 2); }},
        {Ease::OutSine, [](double x) { return sin(x * kPi / 2); }},
        {Ease::InOutSine, [](double x) { return -(cos(kPi * x) - 1) / 2; }},
        {Ease::InQuad, [](double x) { return x * x; }},
        {Ease::OutQuad, [](double x) { return 1 - (1 - x) * (1 - x); }},
        {Ease::InOutQuad, [](double x) { return x < 0.5 ? 2 * x * x : 1 - pow(-2 * x + 2, 2) / 2; }},
        {Ease::InCubic, [](double x) { return x * x * x; }},
        {Ease::OutCubic, [](double x) { return 1 - pow(1 - x, 3); }},
        {Ease::InOutCubic, [](double x) { return x < 0.5 ? 4 * x * x * x : 1 - pow(-2 * x + 2, 3) / 2; }},
        {Ease::InQuart, [](double x) { return pow(x, 4); }},
        {Ease::OutQuart, [](double x) { return 1 - pow(1 - x, 4); }},
        {Ease::InOutQuart, [](double x) { return x < 0.5 ? 8 * pow(x, 4) : 1 - pow(-2 * x + 2, 4) / 2; }},
        {Ease::InQuint, [](double x) { return pow(x, 5); }},
        {Ease::OutQuint, [](double x) { return 1 - pow(1 - x, 5); }},
        {Ease::InOutQuint, [](double x) { return x < 0.5 ? 16 * pow(x, 5) : 1 - pow(-2 * x + 2, 5) / 2; }},
        {Ease::InExpo, [](double x) { return x == 0 ? 0 : pow(2, 10 * x - 10); }},
        {Ease::OutExpo, [](double x) { return x == 1 ? 1 : 1 - pow(2, -10 * x); }},
        {Ease::InOutExpo,
         [](double x) {
             // The ends are given exactly because the power never reaches zero: at x = 0 the
             // formula would leave 2^-10 / 2, about 0.0005, far above the test's tolerance.
             return x == 0 ? 0 : x == 1 ? 1 : x < 0.5 ? pow(2, 20 * x - 10) / 2 : (2 - pow(2, -20 * x + 10)) / 2;
         }},
        {Ease::InCirc, [](double x) { return 1 - sqrt(1 - x * x); }},
        {Ease::OutCirc, [](double x) { return sqrt(1 - pow(x - 1, 2)); }},
        {Ease::InOutCirc,
         [](double x) { return x < 0.5 ? (1 - sqrt(1 - pow(2 * x, 2))) / 2 : (sqrt(1 - pow(-2 * x + 2, 2)) + 1) / 2; }},
        {Ease::InElastic,
         [](double x) { return x == 0 ? 0 : x == 1 ? 1 : -pow(2, 10 * x - 10) * sin((x * 10 - 10.75) * c4); }},
        {Ease::OutElastic,
         [](double x) { return x == 0 ? 0 : x == 1 ? 1 : pow(2, -10 * x) * sin((x * 10 - 0.75) * c4) + 1; }},
        {Ease::InOutElastic,
         [](double x) {
             // Without this the formula would give about 0.00008 at x = 0, still more than the
             // tolerance. Both halves below yield 0.5 at x = 0.5, so the curve has no jump there.
             if (x == 0 || x == 1) return x;
             return x < 0.5 ? -(pow(2, 20 * x - 10) * sin((20 * x - 11.125) * c5)) / 2
                            : (pow(2, -20 * x + 10) * sin((20 * x - 11.125) * c5)) / 2 + 1;
         }},
        {Ease::InBack, [](double x) { return c3 * x * x * x - c1 * x * x; }},
        {Ease::OutBack, [](double x) { return 1 + c3 * pow(x - 1, 3) + c1 * pow(x - 1, 2); }},
        {Ease::InOutBack,
         [](double x) {
             // The result may leave the 0..1 range: x = 0.25 gives about -0.1. Only the time is
             // clamped, so an implementation that clamped the result as well would fail here.
             return x < 0.5 ? (pow(2 * x, 2) * ((c2 + 1) * 2 * x - c2)) / 2
                            : (pow(2 * x - 2, 2) * ((c2 + 1) * (x * 2 - 2) + c2) + 2) / 2;
         }},
        {Ease::InBounce, [](double x) { return 1 - OutBounce(1 - x); }},
        {Ease::OutBounce, [](double x) { return OutBounce(x); }},
        {Ease::InOutBounce,
         [](double x) { return x < 0.5 ? (1 - OutBounce(1 - 2 * x)) / 2 : (1 + OutBounce(2 * x - 1)) / 2; }},
    };
}

TEST(EaseTest, EveryEaseMatchesItsStandardFormulaAtFiveTimes) {
    const auto cases = Cases();
    // Relies on the enum counting up from zero with InOutBounce last. An ease inserted before it
    // makes this fail until the table gets a row for it.
    ASSERT_EQ(cases.size(), size_t(Ease::InOutBounce) + 1) << "every ease has a reference";
    for (const Case& c : cases) {
        // These times are exact in float, so both sides get the same input and the tolerance only
        // has to absorb the rounding of the calculation. They cover both ends and the middle,
        // where the two-part curves change formula.
        for (double x : {0.0, 0.25, 0.5, 0.75, 1.0}) {
            EXPECT_NEAR(EvaluateEase(c.ease, float(x)), c.f(x), 2e-5) << EaseName(c.ease) << " at " << x;
        }
    }
}

TEST(EaseTest, TimeOutsideTheUnitRangeIsClamped) {
    // Unclamped, the reference formulas would give about -4.29 here and -16 for the elastic case
    // below. The comparison is exact, so the clamped ends must be precisely 0 and 1.
    EXPECT_EQ(EvaluateEase(Ease::OutBack, -0.5f), 0.0f);
    EXPECT_EQ(EvaluateEase(Ease::InElastic, 1.5f), 1.0f);
}

TEST(EaseTest, NamesReadAsInCode) {
    // Compares the characters, not the pointers. The second name belongs to the last ease, so a
    // list of names that slipped by one would show up there.
    EXPECT_STREQ(EaseName(Ease::OutQuad), "OutQuad");
    EXPECT_STREQ(EaseName(Ease::InOutBounce), "InOutBounce");
}

}  // namespace
