#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/input/JoystickControl.h"

// A body steered by the floating joystick: from a tap to the release it turns toward the stick's
// direction and runs along it at a speed set by how far the stick is pulled.
class JoystickMovement : public engine::Behaviour {
    ENGINE_COMPONENT(JoystickMovement)

    engine::Ref<JoystickControl> _joystickControl;
    engine::Ref<engine::Rigidbody> _rigidbody;
    // From the control's distance factor to a speed multiplier.
    engine::AnimationCurve _speedFactor = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float _speed = 2;
    float _groundedLength = 0.3f;
    int _groundedLayer = engine::Physics::AllLayers;

    // Switches the per-step steering on or off.
    void SetMovementEnabled(bool isEnabled) { SetEnabled(isEnabled); }

    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;

protected:
    virtual void OnRelease();

private:
    engine::SubscriptionId _tapId = 0, _releaseId = 0;
};
