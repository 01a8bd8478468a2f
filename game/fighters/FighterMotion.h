#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "game/fighters/BodyType.h"

// The fighter's motion as its own parts see it: the animation reads whether it stands or
// strikes and tells it that it has landed; the hit controller knocks it back. HumanoidController
// implements it, so it can hold and drive those parts without their knowing its class.
class FighterMotion : public engine::Behaviour {
public:
    virtual bool IsGrounded() const = 0;
    // In the striking window of a launch.
    virtual bool IsStriking() const = 0;
    // Arrived on the ground striking or falling: the strike ends and the body is set upright.
    virtual void Land() = 0;
    // Knock-back by direction × throw force / jumpValue; a head hit stuns (and, struck by the
    // player, slows the game down for a moment).
    virtual void GetHit(engine::Vector3 direction, float jumpValue, BodyType bodyType, bool isPlayer) = 0;

protected:
    FighterMotion() = default;
    FighterMotion(const FighterMotion&) = default;
};
