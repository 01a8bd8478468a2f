#include "framework/utilities/ConstraintSolver.h"

namespace KelvoGames {

engine::Vector3 ConstraintSolver::position() const {
    engine::Rigidbody* rb = _rigidbody.Get();
    return rb ? rb->position() : engine::Vector3::zero();
}

engine::Vector3 ConstraintSolver::velocity() const {
    engine::Rigidbody* rb = _rigidbody.Get();
    return rb ? rb->velocity() : engine::Vector3::zero();
}

void ConstraintSolver::ResolveConstraint(engine::Vector3 impulseConstraint) {
    _sumImpulse += impulseConstraint;
    ++_impulseCount;
}

// The average, not the sum: two constraints that each want the body on their boundary must not
// push it twice as hard.
void ConstraintSolver::FixedUpdate() {
    if (_impulseCount <= 0) return;
    if (engine::Rigidbody* rb = _rigidbody.Get())
        rb->AddForce(_sumImpulse / float(_impulseCount), engine::ForceMode::VelocityChange);
    _sumImpulse = engine::Vector3::zero();
    _impulseCount = 0;
}

}  // namespace KelvoGames
