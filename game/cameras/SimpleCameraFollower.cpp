/*
 * Eases the camera toward `_moveToPosition`, the target point plus a world offset that does not
 * turn with the target. Awake sets it without moving, and Update refreshes it while
 * `_shouldFollow` is set.
 */
#include "game/cameras/SimpleCameraFollower.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "game/cameras/FollowPoint.h"

using namespace engine;

Vector3 SimpleCameraFollower::GetFollowPosition() const {
    return FollowPoint(_target.Get(), _followX, _followY, _followZ);
}

void SimpleCameraFollower::CalculateMoveToPosition() { _moveToPosition = GetFollowPosition() + _offset; }

void SimpleCameraFollower::UpdatePositionImmediately() {
    CalculateMoveToPosition();
    transform().SetPosition(_moveToPosition);
}

void SimpleCameraFollower::Awake() { CalculateMoveToPosition(); }

void SimpleCameraFollower::Update() {
    // With following off, the camera still glides to the last computed destination.
    if (_shouldFollow) CalculateMoveToPosition();
    transform().SetPosition(Vector3::SmoothDamp(transform().position(), _moveToPosition, _smoothVelocity,
                                                _smoothTime, _maxSpeed, Time::deltaTime()));
}
