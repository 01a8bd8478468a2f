#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/input/ThirdPersonControl.h"

// A body driven tank-style by an on-screen joystick: the stick's sideways pull turns it, its
// forward or backward pull drives it along its own heading. Active from a tap to the release.
class ThirdPersonMovement : public engine::Behaviour {
    ENGINE_COMPONENT(ThirdPersonMovement)

    engine::Ref<ThirdPersonControl> _thirdPersonControl;
    engine::Ref<engine::Rigidbody> _rigidbody;
    // From the size of a stick axis to a turn or speed multiplier.
    engine::AnimationCurve _speedFactor = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float _speed = 2;
    float _rotationSpeed = 35;
    float _maxRotateAngle = 5;
    float _groundedLength = 0.3f;
    int _groundedLayer = engine::Physics::AllLayers;

    bool IsGrounded() const { return _grounded; }
    void SetMovementEnabled(bool isEnabled) { SetEnabled(isEnabled); }

    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;

protected:
    virtual void OnRelease();
    void Turn(float x);
    void Move(float y);
    bool _grounded = false;

private:
    engine::SubscriptionId _tapId = 0, _releaseId = 0;
};
