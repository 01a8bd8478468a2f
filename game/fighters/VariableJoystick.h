#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/packages/Joystick.h"
#include "game/fighters/ModeJoystick.h"

class HumanoidController;
class JoystickPilot;
class PlayerArrow;

// The launch joystick: the screen joystick package's joystick with the game's press, drag and
// release. Pressing starts the level on its first touch and freezes the fighter in the air,
// dragging aims it and the arrow, releasing launches it (reading the input before the package
// clears it).
class VariableJoystick : public ModeJoystick {
    ENGINE_COMPONENT(VariableJoystick)

    void Start() override;

    void Init(HumanoidController* controller);
    void EnableObject() { _isEnable = true; }
    void DiableObject();
    // Cancels a press in progress: the release that follows launches nothing.
    void DisableIfTouched();
    float MoveThreshold() const { return moveThreshold; }
    void SetMoveThreshold(float value) { moveThreshold = value < 0 ? 0 : value; }

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    bool IsEnabled() const { return _isEnable; }
    bool IsPointerDown() const { return _pointerDown; }
    bool CalledGameStart() const { return _calledGameStart; }

    float moveThreshold = 1;
    engine::Ref<HumanoidController> _playerController;
    engine::Ref<PlayerArrow> _playerArrow;
    bool _isEnable = true;
    bool _pointerDown = false;
    bool _calledGameStart = false;

protected:
    void HandleInput(float magnitude, engine::Vector2 normalised, engine::Vector2 radius) override;

private:
    JoystickPilot* Pilot() const;
};
