#pragma once
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/fighters/FighterMotion.h"

// Drives a fighter's animator flags (idle, jumping up or down, falling, landing impact, grounded)
// and detects the landing.
class HumanoidAnimationController : public engine::Behaviour {
    ENGINE_COMPONENT(HumanoidAnimationController)

    static constexpr float kAutoResetSeconds = 0.6f;

    void Awake() override;
    void Update() override;

    void SetJump(bool IsUp);
    void Falling();
    // Every frame while grounded: lands the fighter when it arrives striking or falling.
    void Grounded();
    bool GetAnimationState(const std::string& name) const;

    engine::Ref<FighterMotion> _humanoidController;
    engine::Ref<engine::Animator> _animator;
    std::string _jumpUp = "jump_up";
    std::string _jumpDown = "jump_down";
    std::string _falling = "falling";
    std::string _idle = "idle";
    std::string _fallingImpact = "falling_impact";

private:
    void SetAnimation(const std::string& name, bool state, bool changeState);
    void ResetAll();
};
