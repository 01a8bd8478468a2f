#pragma once
// Rigidbody: puts its object under the physics simulation. The colliders on the object and below
// it (down to the next Rigidbody) are its shape.
//
// The body joins the physics world of its scene when it becomes active and enabled, and leaves it
// when it stops being so; settings made before then are kept and applied on joining. Each fixed
// step the world copies game-side moves of the transform to the body (a teleport), applies the
// forces added since the last step, simulates, and writes the body's pose back to the transform.
//
// Forces, torques and velocity changes are collected and take effect in the next physics step,
// whatever their mode; velocity() reads the velocity as of the last step (or as last set).
// Velocities are in units per second and radians per second, in world space.

#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"

class btRigidBody;

namespace engine {

class PhysicsRegistry;
class PhysicsWorld;
namespace detail {
struct PhysicsActor;
struct PhysicsWorldImpl;
}

class Rigidbody final : public Behaviour {
    ENGINE_COMPONENT(Rigidbody)

    Rigidbody() = default;
    // A copy carries the authored settings and the initial velocities, never the simulation state.
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    float mass() const { return _mass; }
    void SetMass(float mass);
    // Linear and angular drag: each step the velocity is divided by (1 + drag × step).
    float drag() const { return _drag; }
    void SetDrag(float drag);
    float angularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    // The spin is kept at or below this many radians per second (default 7).
    float maxAngularVelocity() const { return _maxAngularVelocity; }
    void SetMaxAngularVelocity(float radiansPerSecond);
    bool useGravity() const { return _useGravity; }
    void SetUseGravity(bool use);
    // A kinematic body is moved only by the game (transform moves, MovePosition, MoveRotation); it
    // pushes dynamic bodies and ignores forces. Switching either way stops the body.
    bool isKinematic() const { return _isKinematic; }
    void SetKinematic(bool kinematic);
    RigidbodyConstraints constraints() const { return _constraints; }
    // Freezes apply at once: the frozen components of the velocities are cleared.
    void SetConstraints(RigidbodyConstraints constraints);
    // Swept collision tests for fast bodies (off by default).
    bool continuousCollision() const { return _continuous; }
    void SetContinuousCollision(bool continuous);
    // While false the body never falls asleep (default true: bodies at rest sleep until touched,
    // moved or pushed).
    bool sleepingAllowed() const { return _sleepingAllowed; }
    void SetSleepingAllowed(bool allowed);

    // Centre of mass relative to the transform's origin, in its rotated frame (default zero).
    Vector3 centerOfMass() const { return _centerOfMass; }
    void SetCenterOfMass(Vector3 local);
    Vector3 worldCenterOfMass() const;

    Vector3 velocity() const;
    void SetVelocity(Vector3 velocity);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 radiansPerSecond);
    // Velocity of the body at a world point, spin included.
    Vector3 GetPointVelocity(Vector3 worldPoint) const;

    // The transform's pose; setting it teleports the body.
    Vector3 position() const;
    void SetPosition(Vector3 position);
    Quaternion rotation() const;
    void SetRotation(Quaternion rotation);
    // Moves a kinematic body to the pose during the next step, with the velocity that takes it
    // there, so it pushes what it meets; a dynamic body is teleported.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 localForce, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 localTorque, ForceMode mode = ForceMode::Force);
    // A force at a world point: the push plus the turn it causes about the centre of mass.
    void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend struct detail::PhysicsWorldImpl;
    friend class Collider;
    btRigidBody* Body() const;
    void ClearPending();
    bool HasPending() const;

    // Authored settings.
    float _mass = 1;
    float _drag = 0;
    float _angularDrag = 0.05f;
    float _maxAngularVelocity = 7;
    bool _useGravity = true;
    bool _isKinematic = false;
    bool _continuous = false;
    bool _sleepingAllowed = true;
    RigidbodyConstraints _constraints = RigidbodyConstraints::None;
    Vector3 _centerOfMass;
    // The velocities while outside the simulation (initial values, or as it left).
    Vector3 _velocity;
    Vector3 _angularVelocity;

    // Runtime, owned by the physics world; never copied.
    PhysicsRegistry* _world = nullptr;
    detail::PhysicsActor* _actor = nullptr;
    // Collected until the next step: force and impulse (mass scaled), acceleration and velocity
    // change (mass free), and the same for turning.
    Vector3 _force, _impulse, _acceleration, _velocityChange;
    Vector3 _torque, _angularImpulse, _angularAcceleration, _angularVelocityChange;
    // Whether anything was added to the pending values since they were last cleared: most bodies
    // get nothing in most steps, and the step asks every body.
    bool _collected = false;
    bool _hasMovePosition = false, _hasMoveRotation = false;
    Vector3 _movePosition;
    Quaternion _moveRotation;
};

}  // namespace engine
