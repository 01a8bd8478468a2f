/*
 * Glides the camera to a destination held in `_moveToPosition`, then turns it. Awake computes that
 * destination without moving there; Update eases toward it, recomputing it first while
 * `_shouldFollow` is set. UpdatePositionImmediately snaps to it instead.
 */
#include "game/cameras/LookAtCameraFollower.h"

#include "engine/time/Time.h"
#include "game/cameras/FollowPoint.h"

using namespace engine;

Vector3 LookAtCameraFollower::GetFollowPosition() const {
    return FollowPoint(_target.Get(), _followX, _followY, _followZ);
}

Quaternion LookAtCameraFollower::GetTargetRotationFactor() const {
    if (!_shouldLookAt || !_followRotationY || !_target) return Quaternion::identity();
    return Quaternion::AngleAxis(_target->eulerAngles().y, Vector3::up());
}

Quaternion LookAtCameraFollower::RelativeRotation() const {
    if (!_hasRelativeRotation) return Quaternion::identity();
    return Quaternion::AngleAxis(_relativeAngles.x, transform().right()) *
           Quaternion::AngleAxis(_relativeAngles.y, Vector3::up());
}

void LookAtCameraFollower::CalculateMoveToPosition() {
    // The offset is turned by the target's heading first, then by the relative yaw and pitch: at
    // heading 90, (0, 11, -10) becomes (-10, 11, 0) before the relative turn.
    _moveToPosition = GetFollowPosition() + RelativeRotation() * GetTargetRotationFactor() * _offset;
}

void LookAtCameraFollower::UpdatePositionImmediately() {
    CalculateMoveToPosition();
    transform().SetPosition(_moveToPosition);
}

void LookAtCameraFollower::UpdatePosition() {
    if (_shouldFollow) CalculateMoveToPosition();
    transform().SetPosition(Vector3::SmoothDamp(transform().position(), _moveToPosition, _movementSmoothVelocity,
                                                _smoothTime, _maxSpeed, Time::deltaTime()));
}

void LookAtCameraFollower::UpdateRotation() {
    if (_shouldLookAt) {
        Vector3 aim = (_target ? _target->position() : Vector3::zero()) + _lookAtOffset;
        transform().SetRotation(Quaternion::LookRotation((aim - transform().position()).normalized()));
    } else if (_hasRelativeRotation) {
        transform().SetRotation(RelativeRotation());
    }
}

void LookAtCameraFollower::Awake() {
    CalculateMoveToPosition();
    UpdateRotation();
}

void LookAtCameraFollower::Update() {
    // Position comes first so that the aim is taken from where the camera now stands.
    UpdatePosition();
    UpdateRotation();
}
