#pragma once
#include "game/fighters/HumanoidController.h"
#include "game/fighters/JoystickPilot.h"

class VariableJoystick;

// The player's fighter, steered by the launch joystick: holding it brakes the fighter in the air,
// dragging turns it, releasing launches it with a force proportional to the drag (then a
// cool-down of `_shotCooldown`).
class PlayerController : public HumanoidController, public JoystickPilot {
    ENGINE_COMPONENT(PlayerController)

    static PlayerController* Instance() { return _instance.Get(); }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Throw() override;
    void RotateToDirection(float rotateSpeed) override;
    void Jump(engine::Vector3 direction, float divide) override;
    void Shokwave(engine::Vector3 enemyPosition) override;
    void Hited() override;

    void JoysticTouched(bool state) override { _joysticTouched = state; }
    bool IsJoysticTuched() const { return _joysticTouched; }
    // The Euler z angle the fighter turns to for a joystick input, and whether that aim is upward.
    static float AimAngle(engine::Vector2 input, bool& jumpUp);

    engine::Ref<VariableJoystick> _joystick;
    bool _joysticTouched = false;
    bool _jumpDirection = true;
    bool CanShot = false;
    float _shotCooldown = 0.7f;

private:
    void DisableTouch();

    engine::Tween _cooldownCall;
    engine::Tween _enableJoystickCall;
    static inline engine::Ref<PlayerController> _instance;
};
