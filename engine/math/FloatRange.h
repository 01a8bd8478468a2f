#pragma once
#include "engine/math/Mathf.h"

namespace engine {

// A pair of floats min..max; a max below min is raised to min when built.
struct FloatRange {
    float min = 0;
    float max = 0;

    constexpr FloatRange() = default;
    constexpr explicit FloatRange(float value) : min(value), max(value) {}
    constexpr FloatRange(float min_, float max_) : min(min_), max(max_ < min_ ? min_ : max_) {}

    constexpr float Min() const { return min; }
    constexpr float Max() const { return max; }
    constexpr float Avg() const { return (min + max) / 2.0f; }
    // Uniform in min..max, both ends included, from the engine's global generator.
    float RandomValueInRange() const;
    constexpr float Lerp(float t) const { return min + Mathf::Clamp01(t) * (max - min); }
    constexpr float InverseLerp(float value) const {
        return min == max ? 0.0f : Mathf::Clamp01((value - min) / (max - min));
    }
    constexpr bool IsInRange(float value) const { return value >= min && value <= max; }
    constexpr float Clamp(float value) const { return Mathf::Clamp(value, min, max); }
};

}  // namespace engine
