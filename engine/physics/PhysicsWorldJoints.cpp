// Joints as Bullet constraints: one six-axis spring constraint per joint, built once both bodies
// exist, and the limits, motor and spring its description asks for. Axes that neither body can move
// along get no solver rows.

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/Joint.h"
#include "engine/physics/JointConstraint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

namespace engine::detail {

void PhysicsWorldImpl::DestroyConstraint(Joint& j) {
    if (!j._constraint) return;
    world.removeConstraint(j._constraint);
    delete j._constraint;
    j._constraint = nullptr;
    j._builtBody = nullptr;
    j._builtConnected = nullptr;
}

void PhysicsWorldImpl::ApplyJointSettings(Joint& j) {
    btGeneric6DofSpring2Constraint* c = j._constraint;
    JointDescription d = j.Describe();
    // Axes along which neither body can move (frozen, or not moved by forces) get no solver
    // rows: a planar hinge keeps only its two in-plane linear rows and its own axis.
    c->calculateTransforms();
    const btRigidBody& a = c->getRigidBodyA();
    const btRigidBody& b = c->getRigidBodyB();
    bool drives = true;
    for (int i = 0; i < 3; ++i) {
        const btVector3 along = c->getCalculatedTransformA().getBasis().getColumn(i);
        const bool linear = RowMoves(a, along, true) || RowMoves(b, along, true);
        const bool angular = RowMoves(a, c->getAxis(i), false) || RowMoves(b, c->getAxis(i), false);
        const JointAxisRange l = linear ? d.linear[i] : JointAxisRange::Free();
        const JointAxisRange r = angular ? d.angular[i] : JointAxisRange::Free();
        c->setLimit(i, l.lower, l.upper);
        c->setLimit(i + 3, r.lower, r.upper);
        if (i == 0) drives = angular;
    }
    d.motor &= drives;
    d.spring &= drives;
    c->enableMotor(3, d.motor);
    if (d.motor) {
        c->setTargetVelocity(3, d.motorTargetVelocity);
        c->setMaxMotorForce(3, d.motorMaxForce);
    }
    c->enableSpring(3, d.spring);
    if (d.spring) {
        c->setStiffness(3, d.springStiffness);
        c->setDamping(3, d.springDamping);
        c->setEquilibriumPoint(3, d.springTarget);
    }
    c->getRigidBodyA().activate();
    c->getRigidBodyB().activate();
}

// Whether a solver row can move the body: a linear row along `axis` pushes it along the axis
// and turns it about any axis across it (the anchor may sit anywhere on the body); an angular
// row turns it about the axis.
bool PhysicsWorldImpl::RowMoves(const btRigidBody& body, const btVector3& axis, bool linear) {
    constexpr btScalar kEpsilon = btScalar(1e-6);
    if (body.getInvMass() == 0) return false;  // static, kinematic or the fixed world
    const btVector3& turns = body.getAngularFactor();
    if (!linear) return (turns * axis).length2() > kEpsilon;
    if ((body.getLinearFactor() * axis).length2() > kEpsilon) return true;
    btVector3 across1, across2;
    btPlaneSpace1(axis, across1, across2);
    return (turns * across1).length2() > kEpsilon || (turns * across2).length2() > kEpsilon;
}

// A body's freeze or mass changed: its joints choose their rows again.
void PhysicsWorldImpl::BodyMotionChanged(const Rigidbody& rb) {
    for (Joint* j : joints)
        if (j->_constraint && (j->_builtBody == &rb || j->_builtConnected == &rb)) j->_needsSettings = true;
}

// Our body is Bullet's A and the connected body (or the fixed world) its B, so joint angles
// read as our body's turn relative to what it hangs on.
void PhysicsWorldImpl::BuildJoint(Joint& j) {
    Rigidbody* rb = j.GetComponent<Rigidbody>();
    if (!rb || rb->_world != &owner || !rb->_actor || !rb->_actor->object) return;
    Rigidbody* connected = j._connectedBody.Get();
    if (j._hadConnectedBody && !connected) {
        j._needsBuild = false;  // the connected body is gone: the joint stays broken
        return;
    }
    if (connected == rb) {
        Log::Warning("PHYSICS: joint on '" + j.gameObject().GetName() + "' is connected to its own body");
        j._needsBuild = false;
        return;
    }
    if (connected && (connected->_world != &owner || !connected->_actor || !connected->_actor->object))
        return;
    const Transform& t = j.transform();
    Vector3 axis = (t.rotation() * j._axis).normalized();
    if (axis == Vector3::zero()) axis = t.right();
    Vector3 secondary = t.rotation() * j.SecondaryAxis();
    secondary = Vector3::ProjectOnPlane(secondary, axis).normalized();
    if (secondary == Vector3::zero()) {
        secondary =
            Vector3::ProjectOnPlane(std::abs(axis.y) < 0.9f ? Vector3::up() : Vector3::forward(), axis)
                .normalized();
    }
    Vector3 third = Vector3::Cross(axis, secondary);
    btMatrix3x3 basis(axis.x, secondary.x, third.x, axis.y, secondary.y, third.y, axis.z, secondary.z,
                      third.z);
    Vector3 worldAnchor = t.TransformPoint(j._anchor);
    if (j._autoConfigure)
        j._connectedAnchor =
            connected ? connected->transform().InverseTransformPoint(worldAnchor) : worldAnchor;
    Vector3 worldConnected =
        connected ? connected->transform().TransformPoint(j._connectedAnchor) : j._connectedAnchor;
    btRigidBody* ours = rb->_actor->rigid();
    btRigidBody& other = connected ? *connected->_actor->rigid() : btTypedConstraint::getFixedBody();
    btTransform frameOurs = ours->getWorldTransform().inverse() * btTransform(basis, ToBt(worldAnchor));
    btTransform frameOther = other.getWorldTransform().inverse() * btTransform(basis, ToBt(worldConnected));
    auto* c = new JointConstraint(*ours, other, frameOurs, frameOther);
    c->setOverrideNumSolverIterations(kJointSolverIterations);
    j._constraint = c;
    j._builtBody = rb;
    j._builtConnected = connected;
    j._needsBuild = false;
    j._needsSettings = false;
    ApplyJointSettings(j);
    world.addConstraint(c, !j._enableCollision);
}

}  // namespace engine::detail
