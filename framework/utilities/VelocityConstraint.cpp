#include "framework/utilities/VelocityConstraint.h"

namespace KelvoGames {

engine::Vector3 VelocityConstraint::ClampMagnitude(engine::Vector3 v, float min, float max) {
    float length2 = v.sqrMagnitude();
    if (length2 > max * max) return v.normalized() * max;
    if (length2 < min * min) return v.normalized() * min;
    return v;
}

void VelocityConstraint::Awake() { _rigidbody = GetComponent<engine::Rigidbody>(); }

void VelocityConstraint::FixedUpdate() {
    engine::Rigidbody* rb = _rigidbody.Get();
    if (!rb) return;
    engine::Vector3 v = rb->velocity();
    if (v.sqrMagnitude() <= 0.001f) return;
    if (useLinearSpeedConstraint) {
        engine::Vector3 target = ClampMagnitude(v, linearSpeedConstraint.min, linearSpeedConstraint.max);
        rb->AddForce((target - v) * linearDecay, engine::ForceMode::VelocityChange);
    }
    if (useAngularSpeedConstraint) {
        engine::Vector3 w = rb->angularVelocity();
        rb->SetAngularVelocity(ClampMagnitude(w, angularSpeedConstraint.min, angularSpeedConstraint.max) * angularDecay);
    }
}

}  // namespace KelvoGames
