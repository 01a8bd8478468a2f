/*
 * Each physics step pulls the linear velocity toward its clamped value, then clamps and damps the
 * spin; each half has its own switch.
 */
#include "framework/utilities/VelocityConstraint.h"

#include "framework/utilities/VectorExtensions.h"

namespace KelvoGames {

void VelocityConstraint::Awake() { _rigidbody = GetComponent<engine::Rigidbody>(); }

void VelocityConstraint::FixedUpdate() {
    engine::Rigidbody* rb = _rigidbody.Get();
    if (!rb) return;
    engine::Vector3 v = rb->velocity();
    // A minimum speed therefore does not start a resting body.
    if (v.sqrMagnitude() <= 0.001f) return;
    if (useLinearSpeedConstraint) {
        engine::Vector3 target = VectorExtensions::ClampMagnitude(v, linearSpeedConstraint.min, linearSpeedConstraint.max);
        // At speed 150 with max 100 and decay 0.9 the change is -45, leaving 105; inside the band
        // it is 0.
        rb->AddForce((target - v) * linearDecay, engine::ForceMode::VelocityChange);
    }
    if (useAngularSpeedConstraint) {
        engine::Vector3 w = rb->angularVelocity();
        rb->SetAngularVelocity(VectorExtensions::ClampMagnitude(w, angularSpeedConstraint.min, angularSpeedConstraint.max) * angularDecay);
    }
}

}  // namespace KelvoGames
