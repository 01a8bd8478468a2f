#pragma once
#include "engine/core/Transform.h"

// The movers' grounded test: a line cast straight down below the object's origin, from 0.9 under
// it (about the feet of a body two units tall) over a further `length`.
class GroundProbe {
public:
    static constexpr float kFeetDepth = 0.9f;

    static bool IsGrounded(const engine::Transform& transform, float length, int layerMask);
};
