/*
 * Turns the fighter's motion state into boolean animator flags. Update copies the grounded state
 * every frame, while Falling and Grounded are called by the fighter's controller. Grounded also
 * calls back into the fighter, so a landing is decided here and carried out there.
 */
#include "game/fighters/HumanoidAnimationController.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

void HumanoidAnimationController::Awake() {
    if (!_humanoidController) _humanoidController = GetComponent<FighterMotion>();
    if (!_animator) _animator = GetComponent<engine::Animator>();
}

void HumanoidAnimationController::SetAnimation(const std::string& name, bool state, bool changeState) {
    if (engine::Animator* animator = _animator.Get()) animator->SetBool(name, state);
    if (!changeState) return;
    engine::Ref<engine::Animator> animator = _animator;
    // The lambda holds its own reference and a copy of the name, so it can run after the caller's
    // string or the animator is gone.
    engine::Tween::DelayedCall(kAutoResetSeconds, [animator, name, state] {
        if (animator) animator->SetBool(name, !state);
    }).SetTarget(this);
}

bool HumanoidAnimationController::GetAnimationState(const std::string& name) const {
    const engine::Animator* animator = _animator.Get();
    return animator && animator->GetBool(name);
}

void HumanoidAnimationController::Update() {
    if (_humanoidController) SetAnimation("grounded", _humanoidController->IsGrounded(), false);
}

void HumanoidAnimationController::ResetAll() {
    SetAnimation(_fallingImpact, false, false);
    SetAnimation(_falling, false, false);
    SetAnimation(_idle, false, false);
}

void HumanoidAnimationController::SetJump(bool IsUp) {
    ResetAll();
    // The chosen jump flag is a pulse: set now and cleared after 0.6 s.
    SetAnimation(IsUp ? _jumpUp : _jumpDown, true, true);
    SetAnimation(IsUp ? _jumpDown : _jumpUp, false, false);
}

void HumanoidAnimationController::Falling() {
    SetAnimation(_idle, false, false);
    SetAnimation(_falling, true, false);
}

void HumanoidAnimationController::Grounded() {
    FighterMotion* fighter = _humanoidController.Get();
    const bool striking = fighter && fighter->IsStriking();
    // A landing clears the falling flag, so later grounded frames stop here until the fighter
    // strikes or falls again.
    if (!striking && !GetAnimationState(_falling)) {
        SetAnimation(_falling, false, false);
        SetAnimation(_jumpUp, false, false);
        SetAnimation(_jumpDown, false, false);
        return;
    }
    if (fighter) fighter->Land();
    SetAnimation(_fallingImpact, true, false);
    SetAnimation(_idle, true, false);
    SetAnimation(_falling, false, false);
    SetAnimation(_jumpUp, false, false);
    SetAnimation(_jumpDown, false, false);
}
