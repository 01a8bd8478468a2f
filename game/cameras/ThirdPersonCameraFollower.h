#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/FloatRange.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

// Trails behind a moving target's heading: x/z and height smoothed separately, the height kept in
// a band above the target, and a two-stage turn (yaw first, then the rest) toward the target.
class ThirdPersonCameraFollower : public engine::Behaviour {
    ENGINE_COMPONENT(ThirdPersonCameraFollower)

    engine::Ref<engine::Transform> _target;
    engine::Vector3 _offset;
    engine::Vector3 _shift;        // in the target's axes: x right, y up, z forward
    engine::FloatRange _minMaxY;   // height band above the target, 0 .. 20
    float _lookAtOffset = 0;
    float _smoothDampXZ = 0.1f;
    float _smoothDampY = 0.2f;
    float _rotationalFollow = 0.5f;
    float _rotationSpeedXZ = 55;
    float _rotationSpeedY = 10;

    void Reset();
    void UpdateTarget(engine::Transform* targetTransform) { _target = targetTransform; }
    void Follow();

    void Awake() override;
    void LateUpdate() override { Follow(); }

private:
    engine::Quaternion _newTargetRotation;
    engine::Vector3 _velocity;
    engine::Vector3 _initialPosition;
    engine::Quaternion _initialRotation;
};
