/*
 * Turns one touch gesture into fighter actions: press, drag and release each go on to the package
 * joystick last, after the arrow and the fighter have been told. _pointerDown ties the three
 * together, since drag and release do nothing unless a press set it and nothing has cleared it
 * since. Init has to supply the controller first, or the gesture moves the joystick without
 * steering a fighter.
 */
#include "game/fighters/VariableJoystick.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/fighters/HumanoidController.h"
#include "game/fighters/JoystickPilot.h"
#include "game/fighters/PlayerArrow.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIController.h"

void VariableJoystick::Start() {
    Joystick::Start();
    if (background) fixedPosition = background->anchoredPosition;
    SetMode(joystickType);
}

void VariableJoystick::Init(HumanoidController* controller) {
    _playerController = controller;
    _playerArrow = PlayerArrow::Instance();
}

// A cross-cast from one base of the fighter to another: it gives null when no controller is set or
// the controller is no pilot, so callers test the result.
JoystickPilot* VariableJoystick::Pilot() const { return dynamic_cast<JoystickPilot*>(_playerController.Get()); }

void VariableJoystick::DiableObject() {
    _isEnable = false;
    DisableIfTouched();
}

void VariableJoystick::DisableIfTouched() {
    _input = engine::Vector2::zero();
    if (handle) handle->anchoredPosition = engine::Vector2::zero();
    _pointerDown = false;
}

void VariableJoystick::OnPointerDown(engine::PointerEventData& eventData) {
    if (!_isEnable) return;
    GameManager* gm = GameManager::Instance();
    // _calledGameStart is not reset in this class, so one joystick starts the game at most once,
    // even if a later press finds the game no longer started.
    if (gm && !gm->IsGameStarted() && !_calledGameStart) {
        _calledGameStart = true;
        gm->OnGameStart();
        if (UIController* ui = UIController::Instance()) ui->HideTutorial();
    }
    _pointerDown = true;
    if (PlayerArrow* arrow = _playerArrow.Get()) arrow->SetObjectState(true, 0.1f);
    if (JoystickPilot* pilot = Pilot()) pilot->JoysticTouched(true);
    if (joystickType != JoystickType::Fixed && background) {
        background->anchoredPosition = ScreenPointToAnchoredPosition(eventData.position);
        ShowBackground(true);
    }
    Joystick::OnPointerDown(eventData);
}

void VariableJoystick::OnDrag(engine::PointerEventData& eventData) {
    if (!_isEnable || !_pointerDown) return;
    // The arrow and the turn read the input as it was before this drag.
    if (PlayerArrow* arrow = _playerArrow.Get()) arrow->SetTransform(*this);
    if (HumanoidController* player = _playerController.Get()) player->RotateToDirection(player->RotateSpeed());
    Joystick::OnDrag(eventData);
}

void VariableJoystick::HandleInput(float magnitude, engine::Vector2 normalised, engine::Vector2 radius) {
    if (joystickType == JoystickType::Dynamic && magnitude > moveThreshold && background) {
        // Only the excess over the threshold drags the background along: threshold 1, magnitude
        // 1.5 and radius 100 on both axes shift it by 50 when the finger pulls straight right.
        const engine::Vector2 difference = normalised * (magnitude - moveThreshold);
        background->anchoredPosition =
            background->anchoredPosition + engine::Vector2::Scale(difference, radius);
    }
    Joystick::HandleInput(magnitude, normalised, radius);
}

void VariableJoystick::OnPointerUp(engine::PointerEventData& eventData) {
    if (!_isEnable || !_pointerDown) return;
    _pointerDown = false;
    if (PlayerArrow* arrow = _playerArrow.Get()) arrow->SetObjectState(false, 0.1f);
    if (HumanoidController* player = _playerController.Get()) {
        if (JoystickPilot* pilot = Pilot()) pilot->JoysticTouched(false);
        player->Throw();
    }
    if (joystickType != JoystickType::Fixed) ShowBackground(false);
    Joystick::OnPointerUp(eventData);
}
