#pragma once
#include "engine/core/Ref.h"
#include "engine/packages/Joystick.h"
#include "game/input/JoystickControl.h"

// The floating joystick fed by an on-screen UI joystick: the arrow comes from the UI stick (with
// backward input dropped) and the direction turns with this control's own heading.
class ThirdPersonControl : public JoystickControl {
    ENGINE_COMPONENT(ThirdPersonControl)

    engine::Ref<engine::Joystick> _joystick;

    bool JoystickUpwards() const { return _joystick && _joystick->Vertical() >= 0; }
    // The UI stick's (horizontal, vertical, 0) while input is enabled; zero otherwise.
    engine::Vector3 UIJoystickDirection() const;

protected:
    void UpdateArrow(engine::Vector3 p) override;
    // Only presses that begin on the on-screen stick drive this control.
    bool HearsPress() const override;
};
