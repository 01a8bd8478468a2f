#pragma once
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

// The target's world position with the unfollowed axes set to 0 (the origin without a target).
inline engine::Vector3 FollowPoint(const engine::Transform* target, bool followX, bool followY, bool followZ) {
    if (!target) return engine::Vector3::zero();
    engine::Vector3 p = target->position();
    return {followX ? p.x : 0.0f, followY ? p.y : 0.0f, followZ ? p.z : 0.0f};
}
