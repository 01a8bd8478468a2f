/*
 * Holds a body's settings and stands between game code and the Bullet body that simulates it.
 * Setters store the value first and, once the body has joined a world, most of them tell that
 * world, so settings made earlier are not lost. Velocities are read from the Bullet body while
 * there is one and from the stored fields otherwise. Forces, torques and pose targets only gather
 * in fields here, and ClearPending empties them.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsActor.h"
#include "engine/physics/PhysicsRegistry.h"

namespace engine {
namespace {

// Zeroes each component whose freeze flag is set: (3, 4, 0) with only y frozen gives (3, 0, 0).
Vector3 Mask(Vector3 v, RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y, RigidbodyConstraints z) {
    return {HasAll(c, x) ? 0.0f : v.x, HasAll(c, y) ? 0.0f : v.y, HasAll(c, z) ? 0.0f : v.z};
}
Vector3 MaskLinear(Vector3 v, RigidbodyConstraints c) {
    return Mask(v, c, RigidbodyConstraints::FreezePositionX, RigidbodyConstraints::FreezePositionY,
                RigidbodyConstraints::FreezePositionZ);
}
Vector3 MaskAngular(Vector3 v, RigidbodyConstraints c) {
    return Mask(v, c, RigidbodyConstraints::FreezeRotationX, RigidbodyConstraints::FreezeRotationY,
                RigidbodyConstraints::FreezeRotationZ);
}

// Forces wait for the step in the bucket of their mode.
void Collect(Vector3 v, ForceMode mode, Vector3& force, Vector3& acceleration, Vector3& impulse, Vector3& velocityChange) {
    switch (mode) {
        case ForceMode::Force: force += v; break;
        case ForceMode::Acceleration: acceleration += v; break;
        case ForceMode::Impulse: impulse += v; break;
        case ForceMode::VelocityChange: velocityChange += v; break;
    }
}

}  // namespace

// The velocities go through the accessors, so copying a simulated body takes its current motion,
// not the last stored values. World, actor and pending forces keep their defaults, and the copy
// joins a world through its own OnEnable.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Behaviour(other),
      _mass(other._mass),
      _drag(other._drag),
      _angularDrag(other._angularDrag),
      _maxAngularVelocity(other._maxAngularVelocity),
      _useGravity(other._useGravity),
      _isKinematic(other._isKinematic),
      _continuous(other._continuous),
      _sleepingAllowed(other._sleepingAllowed),
      _constraints(other._constraints),
      _centerOfMass(other._centerOfMass),
      _velocity(other.velocity()),
      _angularVelocity(other.angularVelocity()) {}

Rigidbody::~Rigidbody() {
    if (_world) _world->RemoveBody(*this);
}

// A set _world marks the body as joined, so enabling it again does not add it twice.
void Rigidbody::OnEnable() {
    if (!_world) PhysicsRegistry::Of(gameObject()).AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (_world) _world->RemoveBody(*this);
}

// Null while there is no actor, so callers check the result before using it.
btRigidBody* Rigidbody::Body() const { return _actor ? _actor->rigid() : nullptr; }

void Rigidbody::SetMass(float mass) {
    // The floor keeps the inverse mass finite, and Bullet takes a mass of zero to mean a static
    // body.
    _mass = std::max(mass, 1e-6f);
    if (_world) _world->BodySettingsChanged(*this);
}

// A negative drag would make the divisor less than one and speed the body up, so -2 is stored as
// 0.
void Rigidbody::SetDrag(float drag) { _drag = std::max(drag, 0.0f); }
void Rigidbody::SetAngularDrag(float drag) { _angularDrag = std::max(drag, 0.0f); }
void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) { _maxAngularVelocity = std::max(radiansPerSecond, 0.0f); }

void Rigidbody::SetUseGravity(bool use) {
    if (_useGravity == use) return;
    _useGravity = use;
    if (_world) _world->BodySettingsChanged(*this);
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (_isKinematic == kinematic) return;
    // Set before the velocities are cleared, because the setters look at it: a body turning
    // dynamic gets zeros written to Bullet, one turning kinematic has only the stored values
    // cleared.
    _isKinematic = kinematic;
    SetVelocity(Vector3::zero());
    SetAngularVelocity(Vector3::zero());
    ClearPending();
    if (_world) _world->BodySettingsChanged(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    // Bits outside FreezeAll are dropped.
    _constraints = constraints & RigidbodyConstraints::FreezeAll;
    _velocity = MaskLinear(_velocity, _constraints);
    _angularVelocity = MaskAngular(_angularVelocity, _constraints);
    if (_world) _world->FreezeChanged(*this);
}

void Rigidbody::SetContinuousCollision(bool continuous) {
    if (_continuous == continuous) return;
    _continuous = continuous;
    if (_world) _world->BodySettingsChanged(*this);
}

void Rigidbody::SetSleepingAllowed(bool allowed) {
    if (_sleepingAllowed == allowed) return;
    _sleepingAllowed = allowed;
    if (_world) _world->BodySettingsChanged(*this);
}

void Rigidbody::SetCenterOfMass(Vector3 local) {
    _centerOfMass = local;
    // The body's frame sits at the centre of mass, so the shape is placed anew.
    if (_actor) _actor->shapeDirty = true;
}

Vector3 Rigidbody::worldCenterOfMass() const {
    const Transform& t = transform();
    // Scale plays no part: an offset of (0, 2, 0) on a body at (1, 0, 0) turned 90 degrees about z
    // lands at (-1, 0, 0).
    return t.position() + t.rotation() * _centerOfMass;
}

Vector3 Rigidbody::velocity() const {
    btRigidBody* b = Body();
    return b ? FromBt(b->getLinearVelocity()) : _velocity;
}

void Rigidbody::SetVelocity(Vector3 velocity) {
    _velocity = MaskLinear(velocity, _constraints);
    if (btRigidBody* b = Body(); b && !_isKinematic) {
        b->setLinearVelocity(ToBt(_velocity));
        // Bullet does not wake a body when its velocity is set, so a sleeping one would not move.
        // A zero velocity leaves it asleep.
        if (_velocity.sqrMagnitude() > 0) b->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    btRigidBody* b = Body();
    return b ? FromBt(b->getAngularVelocity()) : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(Vector3 radiansPerSecond) {
    _angularVelocity = MaskAngular(radiansPerSecond, _constraints);
    if (btRigidBody* b = Body(); b && !_isKinematic) {
        b->setAngularVelocity(ToBt(_angularVelocity));
        if (_angularVelocity.sqrMagnitude() > 0) b->activate(true);
    }
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
    // With a velocity of (1, 0, 0) and a spin of 2 about z, a point 3 along x from the centre
    // moves at (1, 6, 0).
    return velocity() + Vector3::Cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

Vector3 Rigidbody::position() const { return transform().position(); }
void Rigidbody::SetPosition(Vector3 position) { transform().SetPosition(position); }
Quaternion Rigidbody::rotation() const { return transform().rotation(); }
void Rigidbody::SetRotation(Quaternion rotation) { transform().SetRotation(rotation); }

void Rigidbody::MovePosition(Vector3 position) {
    _movePosition = position;
    // The flag marks a target as waiting, since any position, zero included, is a valid one. A
    // second call before the step replaces the first.
    _hasMovePosition = true;
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    _moveRotation = rotation;
    _hasMoveRotation = true;
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (_isKinematic) return;
    Collect(force, mode, _force, _acceleration, _impulse, _velocityChange);
    _collected = true;
}

void Rigidbody::AddRelativeForce(Vector3 localForce, ForceMode mode) {
    // Turned to world space now, so a rotation later in the same frame does not redirect the
    // force.
    AddForce(transform().TransformDirection(localForce), mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (_isKinematic) return;
    Collect(torque, mode, _torque, _angularAcceleration, _angularImpulse, _angularVelocityChange);
    _collected = true;
}

void Rigidbody::AddRelativeTorque(Vector3 localTorque, ForceMode mode) {
    AddTorque(transform().TransformDirection(localTorque), mode);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode) {
    AddForce(force, mode);
    // The turn is arm cross force: (0, 5, 0) applied 2 along x from the centre gives a torque of
    // 10 about z.
    AddTorque(Vector3::Cross(worldPoint - worldCenterOfMass(), force), mode);
}

void Rigidbody::Sleep() {
    if (btRigidBody* b = Body()) {
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
        // Forcing the state would override DISABLE_DEACTIVATION, which keeps a body from ever
        // sleeping, so such a body is only stopped.
        if (b->getActivationState() != DISABLE_DEACTIVATION) b->forceActivationState(ISLAND_SLEEPING);
    }
    // Otherwise forces gathered before the call would still be waiting for the next step.
    ClearPending();
}

void Rigidbody::WakeUp() {
    if (btRigidBody* b = Body()) b->activate(true);
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* b = Body();
    // A body outside the simulation counts as awake.
    return b && !b->isActive();
}

void Rigidbody::ClearPending() {
    _force = _impulse = _acceleration = _velocityChange = Vector3::zero();
    _torque = _angularImpulse = _angularAcceleration = _angularVelocityChange = Vector3::zero();
    // The targets themselves may stay, as they mean nothing without their flags.
    _hasMovePosition = _hasMoveRotation = false;
    _collected = false;
}

bool Rigidbody::HasPending() const {
    // Spares the eight vector tests for a body that was given nothing.
    if (!_collected) return false;
    // Compared by component, as squaring a tiny value such as 1e-30 would underflow to zero.
    // Pushes that cancel out, such as +3 and -3 along x, count as nothing pending.
    auto nonZero = [](Vector3 v) { return v.x != 0 || v.y != 0 || v.z != 0; };
    return nonZero(_force) || nonZero(_impulse) || nonZero(_acceleration) || nonZero(_velocityChange) ||
           nonZero(_torque) || nonZero(_angularImpulse) || nonZero(_angularAcceleration) ||
           nonZero(_angularVelocityChange);
}

}  // namespace engine
