#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

// Shakes this transform (usually the camera) by an amount of trauma that decays over time; the
// shake grows with trauma raised to `traumaExponent`. The pose is rewritten every frame from the
// rest pose taken at creation, so nothing else should move this transform.
class ShakeableTransform : public engine::Behaviour {
    ENGINE_COMPONENT(ShakeableTransform)

    float frequency = 25;
    engine::Vector3 maximumTranslationShake{0.5f, 0.5f, 0.5f};
    engine::Vector3 maximumAngularShake{2, 2, 2};
    float recoverySpeed = 1.5f;
    float traumaExponent = 2;
    // Trauma
    float _smallTrauma = 0.3f;
    float _middleTrauma = 0.6f;
    float _bigTrauma = 1;

    void AddSmallTrauma() { InduceStress(_smallTrauma); }
    void AddMiddleTrauma() { InduceStress(_middleTrauma); }
    void AddBigTrauma() { InduceStress(_bigTrauma); }
    void InduceStress(float stress);
    float Trauma() const { return _trauma; }
    // Smooth noise in [-1, 1].
    float Noise(float seedShift, float timeShift) const;

    void Awake() override;
    void Update() override;

private:
    engine::Vector3 _initialLocalPosition;
    engine::Quaternion _initialLocalRotation;
    float _seed = 0;
    float _trauma = 0;
};
