#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

// Spins this object about `_axis` (its own frame) at `_rotationAnglePerSecond` × `speedFactor`;
// it stands still until someone raises `speedFactor`.
class Rotator : public engine::Behaviour {
    ENGINE_COMPONENT(Rotator)

    float _rotationAnglePerSecond = 1;
    float speedFactor = 0;  // 0 .. 1
    engine::Vector3 _axis{0, 1, 0};

    void Update() override;
};
