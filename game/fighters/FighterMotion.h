#pragma once
#include "engine/core/Behaviour.h"

// What the animation of a fighter reads of the fighter it animates, and the one thing it tells
// it: that it has landed. HumanoidController implements it, so it can drive its animation
// without the animation knowing the fighter's class.
class FighterMotion : public engine::Behaviour {
public:
    virtual bool IsGrounded() const = 0;
    // In the striking window of a launch.
    virtual bool IsStriking() const = 0;
    // Arrived on the ground striking or falling: the strike ends and the body is set upright.
    virtual void Land() = 0;

protected:
    FighterMotion() = default;
    FighterMotion(const FighterMotion&) = default;
};
