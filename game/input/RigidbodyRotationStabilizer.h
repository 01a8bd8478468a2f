#pragma once
// RigidbodyRotationStabilizer: a spring torque that holds the body of its own object upright with
// respect to `_freeAxes`, leaving it free to turn about that axis; the damper slows every turn.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"

class RigidbodyRotationStabilizer : public engine::Behaviour {
    ENGINE_COMPONENT(RigidbodyRotationStabilizer)

    RigidbodyRotationStabilizer() = default;

    void SetSpring(float strength, float damper) {
        _springStrength = strength;
        _springDamper = damper;
    }
    void SetFreeAxes(engine::Vector3 axes) { _freeAxes = axes; }

    void Awake() override;
    void FixedUpdate() override { StabilizeBody(); }
    void StabilizeBody();

protected:
    float _springStrength = 25;
    float _springDamper = 1;
    engine::Vector3 _freeAxes{0, 1, 0};
    engine::Ref<engine::Rigidbody> _rigidbody;
};
