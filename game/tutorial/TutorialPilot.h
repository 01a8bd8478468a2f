#pragma once
#include "game/fighters/JoystickPilot.h"

// The tutorial's fighter as the tutorial joystick drives it: held like any launch joystick's
// fighter, and on the taught jump thrown with its own jump force instead of its launch force.
class TutorialPilot : public JoystickPilot {
public:
    virtual void ThrowJump() = 0;
};
