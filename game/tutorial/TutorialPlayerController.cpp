/*
 * Runs the tutorial's fighter, which its joystick steers and which in turn switches that joystick
 * off for a while after each hit. Start links the two, Update calls TimeScale while the touch flag
 * is set, and Throw reads the drag still stored in the joystick, so that input must be intact when
 * it runs. Hited and OnDestroy share one delayed call, the one that enables the joystick again.
 */
#include "game/tutorial/TutorialPlayerController.h"

#include "engine/tween/Tweens.h"
#include "game/fighters/HumanoidAnimationController.h"
#include "game/fighters/HumanoidTrail.h"
#include "game/fighters/PlayerArrow.h"
#include "game/fighters/PlayerController.h"
#include "game/flow/CameraController.h"
#include "game/flow/GameManager.h"
#include "game/sound/SoundManager.h"
#include "game/tutorial/TutorialJoystick.h"

TutorialPlayerController::TutorialPlayerController() {
    _velocityDivideValue = 2;
    _throwForce = 40000;
    _rotateSpeed = 0.5f;
    _throwRotateSpeed = 0.3f;
    _stuneTime = 1.5f;
}

void TutorialPlayerController::Start() {
    HumanoidController::Start();
    _instance = this;
    if (TutorialJoystick* joystick = _joystick.Get()) {
        joystick->_playerController = this;
        joystick->_playerArrow = PlayerArrow::Instance();
    }
    _isFalling = !_isGrounded;
    if (CameraController* cameras = CameraController::Instance()) cameras->SetLevelEndCameraTarget(transform());
}

void TutorialPlayerController::OnDestroy() {
    // A pending call is cancelled before the base class tears down, so it does not outlive the
    // fighter.
    _enableJoystickCall.Kill();
    HumanoidController::OnDestroy();
}

void TutorialPlayerController::Update() {
    if (_joysticTouched) TimeScale();
    HumanoidController::Update();
}

void TutorialPlayerController::Throw(float force) {
    GameManager* gm = GameManager::Instance();
    // Until the game has started a throw is dropped whole: no turn, animation, force or sound.
    if (!gm || !gm->IsGameStarted() || !_joystick) return;
    ThrowAction();
    RotateToDirection(_throwRotateSpeed);
    if (_humanoidAnimationController) _humanoidAnimationController->SetJump(_jumpDirection);
    const engine::Vector2 input = _joystick->input();
    // The input's length scales the push: at force 40000, input (0.6, 0.8) gives (24000, 32000, 0)
    // and half that drag gives half of each. The zero z adds no push out of the fighters' plane.
    if (engine::Rigidbody* body = _rigidbody.Get())
        body->AddForce(engine::Vector3(force * input.x, force * input.y, 0), _forceMode);
    if (_humanoidTrail) _humanoidTrail->SetColor(input.magnitude());
    SoundManager::PlayLaunch(input.magnitude());
}

void TutorialPlayerController::RotateToDirection(float rotateSpeed) {
    if (!_joystick) return;
    const float angle = PlayerController::AimAngle(_joystick->input(), _jumpDirection);
    engine::Tweens::Rotate(transform(), engine::Vector3(0, 0, angle), rotateSpeed).SetEase(engine::Ease::Linear);
}

void TutorialPlayerController::Hited() {
    HumanoidController::Hited();
    if (_joystick) _joystick->DiableObject();
    ChangeMappingWeight(1);
    if (PlayerArrow* arrow = PlayerArrow::Instance()) arrow->SetObjectState(false, 0.1f);
    _joysticTouched = false;
    // A new hit restarts the wait: with a stun time of 1.5, hits at 0 and 1 bring the joystick
    // back at 2.5, not at 1.5.
    _enableJoystickCall.Kill();
    engine::Ref<TutorialJoystick> joystick = _joystick;
    _enableJoystickCall = engine::Tween::DelayedCall(_stuneTime, [joystick] {
                              if (joystick) joystick->_isEnable = true;
                          }).SetTarget(this);
}

void TutorialPlayerController::Win() { HumanoidController::Win(); }
