/*
 * Adds noise, scaled by trauma, to the saved rest pose. InduceStress raises trauma up to 1, and
 * Update lowers it after setting the pose, so fresh stress acts at full strength once before it
 * decays.
 */
#include "game/cameras/ShakeableTransform.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"

using namespace engine;

void ShakeableTransform::Awake() {
    _initialLocalPosition = transform().localPosition();
    _initialLocalRotation = transform().localRotation();
    _seed = Random::value();
}

void ShakeableTransform::InduceStress(float stress) { _trauma = Mathf::Clamp01(_trauma + stress); }

float ShakeableTransform::Noise(float seedShift, float timeShift) const {
    // Perlin noise from 0 to 1 is stretched to -1 to 1; different seed shifts keep the axes from
    // moving together.
    return 2 * Mathf::PerlinNoise(_seed + seedShift, (Time::time() + timeShift) * frequency) - 1;
}

void ShakeableTransform::Update() {
    // With exponent 2, trauma 0.6 gives 0.36 of the maximum shake.
    const float shake = std::pow(_trauma, traumaExponent);
    const Vector3 offset{Noise(0, 10) * maximumTranslationShake.x, Noise(1, 20) * maximumTranslationShake.y,
                         Noise(2, 30) * maximumTranslationShake.z};
    transform().SetLocalPosition(_initialLocalPosition + offset * shake);
    const Vector3 angles{Noise(3, 0) * maximumAngularShake.x, Noise(4, 0) * maximumAngularShake.y,
                         Noise(5, 0) * maximumAngularShake.z};
    transform().SetLocalRotation(_initialLocalRotation * Quaternion::Euler(angles * shake));
    _trauma = Mathf::Clamp(_trauma - recoverySpeed * Time::deltaTime(), 0.0f, 1.0f);
}
