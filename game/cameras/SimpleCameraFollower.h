#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

// Keeps this object (normally a camera) at a fixed world offset from a target, smoothed by the
// engine's smooth-damp. Unfollowed axes of the target count as 0.
class SimpleCameraFollower : public engine::Behaviour {
    ENGINE_COMPONENT(SimpleCameraFollower)

    engine::Ref<engine::Transform> _target;
    engine::Vector3 _offset{0, 11, -10};
    float _smoothTime = 0.2f;  // 0.001 .. 1
    float _maxSpeed = 100;
    bool _shouldFollow = true;
    bool _followX = true;
    bool _followY = true;
    bool _followZ = true;

    bool ShouldFollow() const { return _shouldFollow; }
    void CalculateMoveToPosition();
    void UpdatePositionImmediately();
    engine::Vector3 GetFollowPosition() const;
    engine::Vector3 MoveToPosition() const { return _moveToPosition; }

    void Awake() override;
    void Update() override;

private:
    engine::Vector3 _smoothVelocity;
    engine::Vector3 _moveToPosition;
};
