#include "engine/physics/HingeJoint.h"

#include <algorithm>
#include <cmath>

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include "engine/math/Mathf.h"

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
    if (!c) return 0;
    // The turn of A's joint frame against B's about the hinge axis (the frames' x), from the two
    // bodies' poses: with M = B^T A, the turn is atan2(M(2,1), M(1,1)). The constraint's own
    // reading recomputes its whole frame set, and this is read for every driven hinge each step.
    const btMatrix3x3& ra = c->getRigidBodyA().getCenterOfMassTransform().getBasis();
    const btMatrix3x3& rb = c->getRigidBodyB().getCenterOfMassTransform().getBasis();
    const btMatrix3x3& fa = c->getFrameOffsetA().getBasis();
    const btMatrix3x3& fb = c->getFrameOffsetB().getBasis();
    const btVector3 aY = ra * fa.getColumn(1);
    const btVector3 bY = rb * fb.getColumn(1);
    const btVector3 bZ = rb * fb.getColumn(2);
    return std::atan2(float(bZ.dot(aY)), float(bY.dot(aY))) * Mathf::Rad2Deg;
}

}  // namespace engine
