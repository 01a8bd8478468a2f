#pragma once

// The player's fighter as its launch joystick drives it: held while the joystick is pressed
// (braking in the air), let go on release. The joystick holds its fighter as a HumanoidController
// (turned and thrown through it) and reaches the hold through this, so it needs no fighter class
// of its own while the fighter, which owns the joystick, needs the joystick's.
class JoystickPilot {
public:
    virtual ~JoystickPilot() = default;
    virtual void JoysticTouched(bool state) = 0;
};
