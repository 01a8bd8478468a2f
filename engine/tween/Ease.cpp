/*
 * Turns a normalised time into eased progress with one closed formula per curve. EvaluateEase
 * settles both ends first, then picks the formula; the bounce curves share one helper, which the
 * In and InOut forms mirror or squeeze into half the range. Nothing here keeps state, so equal
 * inputs give equal results. EaseName looks names up by enum value, which ties its table to the
 * enum's order.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;         // 10% overshoot
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticInOutPeriod = 0.45f;

// Four parabolas, each with its lowest point raised nearer to 1. Since n is d squared, the first
// reaches 1 exactly at t = 1 / d, where the next takes over. For t = 0.5 the second applies: t
// becomes about -0.045, and n * t * t + 0.75 gives about 0.766.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
    if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
    return t -= 2.625f / d, n * t * t + 0.984375f;
}
float InBounce(float t) { return 1 - OutBounce(1 - t); }
}  // namespace

float EvaluateEase(Ease ease, float t) {
    // The exact ends matter because some formulas miss them: InExpo at 0 would give 2^-10, about
    // 0.001, and a finished tween has to land on its end value.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1);
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: { float u = t - 1; return u * u * u + 1; }
        // The second half is the first turned about the midpoint: t = 0.75 gives u = 0.25 and 1 -
        // 4 / 64 = 0.9375. The other power curves join at 0.5 the same way.
        case Ease::InOutCubic: { if (t < 0.5f) return 4 * t * t * t; float u = 1 - t; return 1 - 4 * u * u * u; }
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: { float u = 1 - t; return 1 - u * u * u * u; }
        case Ease::InOutQuart: { if (t < 0.5f) return 8 * t * t * t * t; float u = 1 - t; return 1 - 8 * u * u * u * u; }
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: { float u = 1 - t; return 1 - u * u * u * u * u; }
        case Ease::InOutQuint: { if (t < 0.5f) return 16 * t * t * t * t * t; float u = 1 - t; return 1 - 16 * u * u * u * u * u; }
        case Ease::InExpo: return std::exp2(10 * (t - 1));
        case Ease::OutExpo: return 1 - std::exp2(-10 * t);
        case Ease::InOutExpo: return t < 0.5f ? 0.5f * std::exp2(20 * t - 10) : 1 - 0.5f * std::exp2(-20 * t + 10);
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: { float u = t - 1; return std::sqrt(1 - u * u); }
        case Ease::InOutCirc:
            if (t < 0.5f) return 0.5f * (1 - std::sqrt(1 - 4 * t * t));
            else { float u = 2 * t - 2; return 0.5f * (std::sqrt(1 - u * u) + 1); }
        case Ease::InElastic: {
            // A quarter period of phase shift puts the sine at its extreme when u is 0, so the
            // curve arrives at 1 instead of crossing it.
            constexpr float s = kElasticPeriod / 4;
            float u = t - 1;
            return -std::exp2(10 * u) * std::sin((u - s) * 2 * kPi / kElasticPeriod);
        }
        case Ease::OutElastic: {
            constexpr float s = kElasticPeriod / 4;
            return std::exp2(-10 * t) * std::sin((t - s) * 2 * kPi / kElasticPeriod) + 1;
        }
        case Ease::InOutElastic: {
            constexpr float s = kElasticInOutPeriod / 4;
            // u runs from -1 to 1 and the swing is widest at 0, where both branches give 0.5 and
            // so meet without a jump.
            float u = 2 * t - 1;
            float wave = std::sin((u - s) * 2 * kPi / kElasticInOutPeriod);
            return u < 0 ? -0.5f * std::exp2(10 * u) * wave : 0.5f * std::exp2(-10 * u) * wave + 1;
        }
        case Ease::InBack: return t * t * ((kBack + 1) * t - kBack);
        case Ease::OutBack: { float u = t - 1; return u * u * ((kBack + 1) * u + kBack) + 1; }
        case Ease::InOutBack: {
            float u = 2 * t;
            if (u < 1) return 0.5f * u * u * ((kBackInOut + 1) * u - kBackInOut);
            // Moves the second half to [-1, 0). At t = 0.5, u becomes -1 and the result is 0.5,
            // matching the end of the first half.
            u -= 2;
            return 0.5f * (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2);
        }
        case Ease::InBounce: return InBounce(t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? 0.5f * InBounce(2 * t) : 0.5f * OutBounce(2 * t - 1) + 0.5f;
    }
    // Reached by a value outside the enum, which then eases linearly.
    return t;
}

const char* EaseName(Ease ease) {
    // Must stay in the order of the Ease enum, since the enum value is the index.
    static constexpr const char* names[] = {
        "Linear",    "InSine",    "OutSine",    "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
        "InCubic",   "OutCubic",  "InOutCubic", "InQuart",      "OutQuart",  "InOutQuart", "InQuint",
        "OutQuint",  "InOutQuint", "InExpo",    "OutExpo",      "InOutExpo", "InCirc",     "OutCirc",
        "InOutCirc", "InElastic", "OutElastic", "InOutElastic", "InBack",    "OutBack",    "InOutBack",
        "InBounce",  "OutBounce", "InOutBounce"};
    auto i = static_cast<unsigned>(ease);
    return i < sizeof(names) / sizeof(names[0]) ? names[i] : "Unknown";
}

}  // namespace engine
