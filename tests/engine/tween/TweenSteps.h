#pragma once
// Steps for tween tests: the library advanced directly, with times exact in binary so the checks
// can be tight.

#include "engine/tween/Tween.h"

namespace tween_testing {

inline void Advance(float seconds, int times = 1) {
    for (int i = 0; i < times; ++i) engine::Tween::ManualUpdate(seconds, seconds);
}

}  // namespace tween_testing
