#pragma once

namespace engine {

// Whether a physics query (ray, line cast, overlap) reports trigger colliders.
enum class QueryTriggerInteraction {
    UseGlobal,  // as Physics::queriesHitTriggers says
    Ignore,
    Collide,
};

}  // namespace engine
