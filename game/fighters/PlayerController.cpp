/*
 * Turns the joystick's input into launches of the player's fighter and limits how often they
 * happen. Throw starts the cool-down, turns the body, picks the animation and applies the force,
 * all from the same input. While the joystick is touched, Update brakes the fighter; knock-backs,
 * shock waves and stuns end that aiming through DisableTouch. The overrides run the base class's
 * part as well as their own.
 */
#include "game/fighters/PlayerController.h"

#include <cmath>

#include "engine/tween/Tweens.h"
#include "game/fighters/HumanoidAnimationController.h"
#include "game/fighters/HumanoidHitController.h"
#include "game/fighters/HumanoidTrail.h"
#include "game/fighters/PlayerArrow.h"
#include "game/fighters/VariableJoystick.h"
#include "game/flow/CameraController.h"
#include "game/flow/GameManager.h"
#include "game/sound/SoundManager.h"

void PlayerController::Start() {
    HumanoidController::Start();
    _instance = this;
    // Looks the player up at each call instead of capturing this one, so the arrow holds no
    // pointer to a particular fighter.
    PlayerArrow::AskCoolingDownWith([] {
        const PlayerController* player = Instance();
        return player && !player->CanShot;
    });
    CanShot = true;
    if (_joystick) _joystick->Init(this);
    _isFalling = !_isGrounded;
    if (CameraController* cameras = CameraController::Instance())
        cameras->SetLevelEndCameraTarget(transform());
}

void PlayerController::OnDestroy() {
    _cooldownCall.Kill();
    _enableJoystickCall.Kill();
    HumanoidController::OnDestroy();
}

void PlayerController::Update() {
    if (_joysticTouched) TimeScale();
    HumanoidController::Update();
}

// Aiming down turns the feet, not the head, towards the aim. Input (1, 1) gives 45 - 90 = -45, and
// (1, -1) gives -45 + 90 = 45; straight up and straight down both give 0. Level input counts as
// up.
float PlayerController::AimAngle(engine::Vector2 input, bool& jumpUp) {
    jumpUp = !(input.y < 0);
    const float offset = jumpUp ? -90.0f : 90.0f;
    return std::atan2(input.y, input.x) * 57.29578f + offset;
}

void PlayerController::RotateToDirection(float rotateSpeed) {
    if (!_joystick) return;
    const float angle = AimAngle(_joystick->input(), _jumpDirection);
    _rotateTween.Kill();
    _rotateTween = engine::Tweens::Rotate(transform(), engine::Vector3(0, 0, angle), rotateSpeed)
                       .SetEase(engine::Ease::Linear);
}

void PlayerController::Throw() {
    GameManager* gm = GameManager::Instance();
    // A refused launch returns before anything changes, so it starts no cool-down.
    if (!gm || !gm->IsGameStarted() || !CanShot || !_joystick) return;
    ThrowAction();
    CanShot = false;
    _cooldownCall.Kill();
    engine::Ref<PlayerController> self(this);
    _cooldownCall = engine::Tween::DelayedCall(_shotCooldown, [self] {
                        if (!self) return;
                        // Set before the arrow is told, so an arrow shown from here on gets full
                        // opacity.
                        self->CanShot = true;
                        if (PlayerArrow* arrow = PlayerArrow::Instance()) arrow->Enable();
                    }).SetTarget(this);
    // Also updates `_jumpDirection`, which SetJump reads next, so the order matters.
    RotateToDirection(_throwRotateSpeed);
    if (_humanoidAnimationController) _humanoidAnimationController->SetJump(_jumpDirection);
    const engine::Vector2 input = _joystick->input();
    // The input is not normalised, so the drag sets the strength: with the default force, 0.5 to
    // the right pushes with 20000 along x.
    if (engine::Rigidbody* body = _rigidbody.Get())
        body->AddForce(engine::Vector3(_throwForce * input.x, _throwForce * input.y, 0), _forceMode);
    if (_humanoidTrail) _humanoidTrail->SetColor(input.magnitude());
    SoundManager::PlayLaunch(input.magnitude());
}

// Ends aiming: the mapping weight returns to 1, the arrow fades out, and clearing the flag stops
// the braking in Update.
void PlayerController::DisableTouch() {
    ChangeMappingWeight(1);
    if (PlayerArrow* arrow = PlayerArrow::Instance()) arrow->SetObjectState(false, 0.1f);
    _joysticTouched = false;
}

void PlayerController::Jump(engine::Vector3 direction, float divide) {
    HumanoidController::Jump(direction, divide);
    if (_joystick) _joystick->DisableIfTouched();
    DisableTouch();
}

void PlayerController::Shokwave(engine::Vector3 enemyPosition) {
    HumanoidController::Shokwave(enemyPosition);
    DisableTouch();
}

void PlayerController::Hited() {
    HumanoidController::Hited();
    if (_joystick) _joystick->DiableObject();
    DisableTouch();
    // A second stun restarts the wait instead of letting the first timer bring the joystick back
    // early: with 1.5 s, stuns at 0 and 1 s return it at 2.5 s. The launch cool-down runs on
    // separately.
    _enableJoystickCall.Kill();
    engine::Ref<VariableJoystick> joystick = _joystick;
    _enableJoystickCall = engine::Tween::DelayedCall(_stuneTime, [joystick] {
                              if (joystick) joystick->EnableObject();
                          }).SetTarget(this);
}
