#pragma once
// VelocityConstraint: eases the body of its own object into a band of linear speeds and damps its
// spin, every physics step while the body moves at all (|v|² above 0.001).

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/FloatRange.h"
#include "engine/physics/Rigidbody.h"

namespace KelvoGames {

class VelocityConstraint : public engine::Behaviour {
    ENGINE_COMPONENT(VelocityConstraint)

    VelocityConstraint() = default;

    bool useLinearSpeedConstraint = true;
    engine::FloatRange linearSpeedConstraint{0, 100};
    // Fraction of the way to the band taken per step.
    float linearDecay = 0.9f;
    bool useAngularSpeedConstraint = true;
    engine::FloatRange angularSpeedConstraint{0, 100};
    // The clamped spin is multiplied by this every step, inside the band too.
    float angularDecay = 0.9f;

    void Awake() override;
    void FixedUpdate() override;

protected:
    engine::Ref<engine::Rigidbody> _rigidbody;
};

}  // namespace KelvoGames
