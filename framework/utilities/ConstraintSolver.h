#pragma once
// ConstraintSolver: sits on a constrained body and applies, once per physics step, the average of
// the velocity corrections the position constraints handed it during the step.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"

namespace KelvoGames {

class ConstraintSolver : public engine::Behaviour {
    ENGINE_COMPONENT(ConstraintSolver)

    ConstraintSolver() = default;

    engine::Rigidbody* rigidbody() const { return _rigidbody.Get(); }
    void SetRigidbody(engine::Rigidbody* body) { _rigidbody = body; }

    // The body's position and velocity (zero without a body).
    engine::Vector3 position() const;
    engine::Vector3 velocity() const;

    // Collects one correction for this step.
    virtual void ResolveConstraint(engine::Vector3 impulseConstraint);

    // The corrections collected so far this step.
    engine::Vector3 sumImpulse() const { return _sumImpulse; }
    int impulseCount() const { return _impulseCount; }

    void FixedUpdate() override;

protected:
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Vector3 _sumImpulse;
    int _impulseCount = 0;
};

}  // namespace KelvoGames
