#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

// A follower whose offset can be turned by fixed relative angles and by the target's heading,
// and which can keep the camera aimed at the target. By default it computes its destination
// once, at creation, and glides there.
class LookAtCameraFollower : public engine::Behaviour {
    ENGINE_COMPONENT(LookAtCameraFollower)

    engine::Ref<engine::Transform> _target;
    engine::Vector3 _offset{0, 11, -10};
    float _smoothTime = 0.2f;  // 0.001 .. 1
    float _maxSpeed = 100;
    bool _shouldFollow = false;
    bool _followX = true;
    bool _followY = true;
    bool _followZ = true;
    bool _hasRelativeRotation = false;
    engine::Vector2 _relativeAngles;  // x: pitch about the camera's right, y: yaw about world up
    bool _shouldLookAt = false;
    engine::Vector3 _lookAtOffset;
    bool _followRotationY = false;  // only while _shouldLookAt

    bool ShouldFollow() const { return _shouldFollow; }
    void CalculateMoveToPosition();
    void UpdatePositionImmediately();
    void UpdatePosition();
    void UpdateRotation();
    engine::Vector3 GetFollowPosition() const;
    engine::Quaternion GetTargetRotationFactor() const;
    engine::Vector3 MoveToPosition() const { return _moveToPosition; }

    void Awake() override;
    void Update() override;

private:
    engine::Quaternion RelativeRotation() const;

    engine::Vector3 _movementSmoothVelocity;
    engine::Vector3 _moveToPosition;
};
