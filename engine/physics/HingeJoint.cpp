#include "engine/physics/HingeJoint.h"

#include <algorithm>

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include "engine/math/Mathf.h"
#include "engine/physics/HingeTurn.h"

namespace engine {

void HingeJoint::SetUseLimits(bool use) {
    _useLimits = use;
    SettingsChanged();
}
void HingeJoint::SetLimits(JointLimits limits) {
    _limits = limits;
    SettingsChanged();
}
void HingeJoint::SetUseMotor(bool use) {
    if (use == _useMotor) return;
    _useMotor = use;
    SettingsChanged();
}
void HingeJoint::SetMotor(JointMotor motor) {
    _motor = motor;
    btGeneric6DofSpring2Constraint* c = Constraint();
    if (!c || !_useMotor) {
        SettingsChanged();
        return;
    }
    // A servo sets its motor every step: only the motor's two values go to the built joint.
    const JointDescription d = Describe();
    c->setTargetVelocity(3, d.motorTargetVelocity);
    c->setMaxMotorForce(3, d.motorMaxForce);
    c->getRigidBodyA().activate();
    c->getRigidBodyB().activate();
}
void HingeJoint::SetUseSpring(bool use) {
    _useSpring = use;
    SettingsChanged();
}
void HingeJoint::SetSpring(JointSpring spring) {
    _spring = spring;
    SettingsChanged();
}

JointDescription HingeJoint::Describe() const {
    JointDescription d;
    for (int i = 0; i < 3; ++i) d.linear[i] = JointAxisRange::Locked();
    d.angular[0] = JointAxisRange::Free();
    d.angular[1] = d.angular[2] = JointAxisRange::Locked();
    if (_useLimits) {
        float lo = Mathf::Clamp(std::min(_limits.min, _limits.max), -180.0f, 180.0f);
        float hi = Mathf::Clamp(std::max(_limits.min, _limits.max), -180.0f, 180.0f);
        d.angular[0] = {lo * Mathf::Deg2Rad, hi * Mathf::Deg2Rad};
    }
    d.motor = _useMotor;
    d.motorTargetVelocity = _motor.targetVelocity * Mathf::Deg2Rad;
    d.motorMaxForce = std::max(_motor.force, 0.0f);
    d.spring = _useSpring;
    d.springStiffness = std::max(_spring.spring, 0.0f);
    d.springDamping = std::max(_spring.damper, 0.0f);
    d.springTarget = _spring.targetPosition * Mathf::Deg2Rad;
    return d;
}

float HingeJoint::angle() const {
    btGeneric6DofSpring2Constraint* c = Constraint();
    return c ? detail::HingeTurn(*c) * Mathf::Rad2Deg : 0;
}

}  // namespace engine
