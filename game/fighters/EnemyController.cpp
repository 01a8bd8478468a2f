/*
 * Plans and carries out the enemy's launches. Update notices that the game has started and begins
 * the first plan; each plan picks a direction and a wait, shows a warning sign shortly before the
 * end, throws the body and then makes the next plan. Being struck cancels the plan, and Alive or
 * Jump begins a new one. The pending tweens, the signs and the _changeTimeScale flag belong to one
 * plan and are cleared together by KillTween.
 */
#include "game/fighters/EnemyController.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/random/Random.h"
#include "engine/tween/Tweens.h"
#include "game/fighters/HumanoidAnimationController.h"
#include "game/fighters/HumanoidHitController.h"
#include "game/fighters/HumanoidTrail.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/sound/SoundManager.h"

namespace {
constexpr float kAfterStunMin = 0.25f, kAfterStunMax = 0.5f;
// The weakest launch is the throw force over this.
constexpr float kWeakestLaunchDivisor = 1.3f;
}  // namespace

void EnemyController::Start() {
    HumanoidController::Start();
    _instance = this;
    const LevelManager* levels = LevelManager::Instance();
    // The level index counts from 0 and the formula from 1; without a LevelManager the chance is
    // that of level 1.
    _hitPlayerProbability = ChangeHitProbability(float(levels ? levels->CurrentLevelIndex() + 1 : 1));
}

void EnemyController::OnDestroy() {
    KillTween();
    HumanoidController::OnDestroy();
}

// Rises in a straight line and stays at 0.7 from level 6 on: level 3 gives 0.3 + 0.4 * 3 / 6 =
// 0.5.
float EnemyController::ChangeHitProbability(float currentLevel) {
    if (currentLevel > 6) return 0.7f;
    return 0.3f + 0.39999998f * currentLevel / 6.0f;
}

void EnemyController::Update() {
    HumanoidController::Update();
    const GameManager* gm = GameManager::Instance();
    const bool started = gm && gm->IsGameStarted();
    if (started && !_gameStarted) GameStarted();
    // Repeats every frame while the game is not running, so a plan begun by Jump or Alive in that
    // time is dropped at the next Update.
    if (!started && _gameStarted) KillTween();
    if (_changeTimeScale) TimeScale();
}

void EnemyController::GameStarted() {
    _gameStarted = true;
    if (engine::Rigidbody* body = _rigidbody.Get()) body->SetKinematic(false);
    AiSequence(_planMin, _planMax);
}

void EnemyController::HideWarnings() {
    if (_warningObjectLeft) _warningObjectLeft->SetActive(false);
    if (_warningObjectRight) _warningObjectRight->SetActive(false);
}

// Leaves _rotateTween alone, so a turn already under way goes on.
void EnemyController::KillTween() {
    _aiSequence.Kill();
    _waitCall.Kill();
    _changeTimeScale = false;
    HideWarnings();
}

engine::Vector3 EnemyController::ChooseDirection() const {
    const float r = engine::Random::value();
    engine::Vector3 target;
    if (r < _hitPlayerProbability && _playerTransform) {
        target = _playerTransform->position();
    } else {
        // Otherwise, or without a player, it aims at a point within one unit of the world origin
        // on each axis, which draws the enemy back to the middle.
        const float a = float(engine::Random::Range(-1, 1));
        const float b = float(engine::Random::Range(-1, 1));
        target = {a, b, 0};
    }
    const engine::Vector3 d = target - transform().position();
    // Already at the target there is no heading; the zero vector makes Throw add no force.
    return d.magnitude() > 1e-5f ? d.normalized() : engine::Vector3::zero();
}

void EnemyController::StopPlanning() {
    KillTween();
    // Makes AiSequence return early, so a later Jump or Alive cannot start a new plan.
    _planningStopped = true;
}

void EnemyController::AiSequence(float min, float max) {
    KillTween();
    if (_planningStopped) return;
    _aiSequence = engine::Tween::Sequence();
    _aiSequence.SetTarget(this);
    const float t = engine::Random::Range(min, max);
    // Fixed now, before the wait, so the enemy launches by where the player stood when the plan
    // was made.
    const engine::Vector3 direction = ChooseDirection();
    engine::Ref<EnemyController> self(this);
    _waitCall = engine::Tween::DelayedCall(t - kWarningLead, [self] {
                    if (!self) return;
                    if (self->_humanoidHitController) self->_humanoidHitController->SetHitting(false);
                    // The sign shows the side of the screen the enemy will come from: its own side of
                    // the arena's centre (the camera looks at the arena from the front, +x right).
                    auto& sign = self->transform().position().x > 0 ? self->_warningObjectRight
                                                                    : self->_warningObjectLeft;
                    if (sign) sign->SetActive(true);
                    self->_changeTimeScale = true;
                }).SetTarget(this);
    _aiSequence.AppendInterval(t).AppendCallback([self, direction] {
        if (!self) return;
        self->_changeTimeScale = false;
        self->HideWarnings();
        self->Throw(direction);
        // Replaces the very sequence this callback runs in, which keeps the launches coming.
        self->AiSequence(self->_planMin, self->_planMax);
    });
}

void EnemyController::Throw(engine::Vector3 direction) {
    ThrowAction();
    RotateToDirection(direction, _throwRotateSpeed);
    const float weakest = _throwForce / kWeakestLaunchDivisor;
    const float force = engine::Random::Range(weakest, _throwForce);
    // Maps the force to 0..1 for trail and sound: a _throwForce of 130 gives a weakest of 100, so
    // a force of 115 is 0.5.
    const float strength = (force - weakest) / (_throwForce - weakest);
    if (_humanoidTrail) _humanoidTrail->SetColor(strength);
    SoundManager::PlayLaunch(strength);
    if (engine::Rigidbody* body = _rigidbody.Get()) body->AddForce(direction * force, _forceMode);
}

float EnemyController::CalculacteRotateDirection(float directionY) {
    if (_humanoidAnimationController) _humanoidAnimationController->SetJump(!(directionY < 0));
    return directionY < 0 ? 90.0f : -90.0f;
}

void EnemyController::RotateToDirection(engine::Vector3 direction, float rotateSpeed) {
    const float offset = CalculacteRotateDirection(direction.y);
    // Straight up gives -90 + 90 = 0 and straight down 90 - 90 = 0, so the body is upright in
    // both; level to the right gives -90.
    const float angle = offset + std::atan2(direction.y, direction.x) * 57.29578f;
    const engine::Vector3 euler =
        engine::Quaternion::AngleAxis(angle, engine::Vector3::forward()).eulerAngles();
    _rotateTween.Kill();
    _rotateTween = engine::Tweens::Rotate(transform(), euler, rotateSpeed).SetEase(engine::Ease::Linear);
}

void EnemyController::Jump(engine::Vector3 direction, float divide) {
    HumanoidController::Jump(direction, divide);
    KillTween();
    AiSequence(_planMin, _planMax);
}

void EnemyController::Hited() {
    HumanoidController::Hited();
    _changeTimeScale = false;
    HideWarnings();
    KillTween();
}

void EnemyController::Alive() {
    AiSequence(kAfterStunMin, kAfterStunMax);
}
