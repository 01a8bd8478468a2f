#pragma once
// Ease curves of the tweening library: the standard In, Out and InOut families (Robert Penner's
// formulas). Each maps the normalised time t in [0, 1] to a progress, 0 at t = 0 and 1 at t = 1;
// Elastic and Back overshoot in between, Bounce touches 1 several times.

#include <cstdint>

namespace engine {

enum class Ease : uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

// Progress of `ease` at normalised time t (t outside [0, 1] is clamped).
float EvaluateEase(Ease ease, float t);

// The name as written in code ("OutQuad"), for logs and authored data.
const char* EaseName(Ease ease);

}  // namespace engine
