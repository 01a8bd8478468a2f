/*
 * Turns the object each frame by a negated, time-scaled angle, multiplied on the right so that
 * `_axis` is local.
 */
#include "game/cameras/Rotator.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/time/Time.h"

using namespace engine;

void Rotator::Update() {
    const float degrees = -_rotationAnglePerSecond * speedFactor * engine::Time::deltaTime();
    transform().SetLocalRotation(transform().localRotation() * Quaternion::AngleAxis(degrees, _axis));
}
