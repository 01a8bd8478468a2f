/*
 * Each physics step builds an upright target with the body's present heading, takes the rotation
 * toward it and applies that as a damped spring torque.
 */
#include "game/input/RigidbodyRotationStabilizer.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "framework/utilities/QuaternionUtil.h"

void RigidbodyRotationStabilizer::Awake() { _rigidbody = GetComponent<engine::Rigidbody>(); }

void RigidbodyRotationStabilizer::StabilizeBody() {
    engine::Rigidbody* rb = _rigidbody.Get();
    if (!rb) return;
    using engine::Vector3;
    Vector3 forward = transform().forward();
    float a = _freeAxes.sqrMagnitude();
    // Removes the part of forward that lies along the axis; dividing by the squared length makes
    // the axis's length irrelevant. For forward (0, 0.6, 0.8) and axis (0, 1, 0), (0, 0, 0.8)
    // remains.
    Vector3 along = a < engine::Mathf::Epsilon ? Vector3::zero() : _freeAxes * (Vector3::Dot(forward, _freeAxes) / a);
    // Same heading about the free axis, upright with respect to it.
    engine::Quaternion target = engine::Quaternion::LookRotation(forward - along, _freeAxes);
    engine::Quaternion delta = KelvoGames::QuaternionUtil::ShortestRotation(target, rb->rotation());

    float degrees;
    Vector3 axis;
    delta.ToAngleAxis(degrees, axis);
    Vector3 raw{delta.x, delta.y, delta.z};
    // With almost no rotation left the axis is meaningless, so the spring drops out and only the
    // damper acts.
    if (raw.magnitude() <= 0.00001f) axis = Vector3::zero();
    float theta = degrees * engine::Mathf::Deg2Rad;
    // Acceleration mode ignores the body's inertia. At the default strength, a 10 degree tilt
    // (0.175 radians) pulls back at about 4.4 radians per second squared.
    rb->AddTorque(axis * (theta * _springStrength) - rb->angularVelocity() * _springDamper,
                  engine::ForceMode::Acceleration);
}
