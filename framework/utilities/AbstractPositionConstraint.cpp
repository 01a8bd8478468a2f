/*
 * Walks the attached bodies each physics step, asks the subclass whether each one breaks the
 * constraint, and hands its solver a velocity correction.
 */
#include "framework/utilities/AbstractPositionConstraint.h"

#include "engine/time/Time.h"

namespace KelvoGames {

engine::Vector3 AbstractPositionConstraint::WithoutIgnoredAxes(engine::Vector3 v) const {
    return {_ignoreX ? 0.0f : v.x, _ignoreY ? 0.0f : v.y, _ignoreZ ? 0.0f : v.z};
}

void AbstractPositionConstraint::FixedUpdate() {
    const float step = engine::Time::fixedDeltaTime();
    if (step <= 0) return;
    // The walk's bound is fixed when it starts: bodies attached meanwhile wait for the next step.
    const size_t count = attachedBodies.size();
    for (size_t i = 0; i < count && i < attachedBodies.size(); ++i) {
        ConstraintSolver* body = attachedBodies[i].Get();
        if (!body) continue;
        engine::Vector3 diff;
        if (!ConstraintFunction(body->position(), diff)) continue;
        engine::Vector3 n = diff.normalized();
        // With an offset of length 12, a width of 10 and a step of 0.02, the wanted velocity is 2
        // / 0.02 = 100 inward; the current velocity is subtracted and the rest scaled by the
        // decay.
        engine::Vector3 correction = ((n * _width - diff) / step - body->velocity()) * _decay;
        body->ResolveConstraint(WithoutIgnoredAxes(correction));
    }
}

}  // namespace KelvoGames
