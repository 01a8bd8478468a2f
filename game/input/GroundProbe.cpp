/*
 * Looks for ground by casting a line straight down, whatever the object's tilt, from kFeetDepth
 * below its position and length units long.
 */
#include "game/input/GroundProbe.h"

#include "engine/physics/Physics.h"

using namespace engine;

bool GroundProbe::IsGrounded(const Transform& transform, float length, int layerMask) {
    const Vector3 p = transform.position();
    return Physics::Linecast(p + Vector3::down() * kFeetDepth, p + Vector3::down() * (kFeetDepth + length), layerMask);
}
