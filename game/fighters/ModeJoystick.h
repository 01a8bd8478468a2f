#pragma once
#include "engine/math/Vector2.h"
#include "engine/packages/Joystick.h"

enum class JoystickType { Fixed = 0, Floating = 1, Dynamic = 2 };

// The screen joystick with the placement modes the game's joysticks share: a fixed joystick shows
// its background where it was authored; the others hide it until a press places it.
class ModeJoystick : public engine::Joystick {
public:
    void SetMode(JoystickType type);

    JoystickType joystickType = JoystickType::Floating;
    engine::Vector2 fixedPosition;

protected:
    void ShowBackground(bool shown);
};
