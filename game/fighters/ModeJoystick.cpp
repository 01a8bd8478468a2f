/*
 * Stores the chosen placement mode and shows the background at its fixed position for Fixed, or
 * hides it for the other modes.
 */
#include "game/fighters/ModeJoystick.h"

#include "engine/core/GameObject.h"

void ModeJoystick::ShowBackground(bool shown) {
    if (background) background->gameObject().SetActive(shown);
}

void ModeJoystick::SetMode(JoystickType type) {
    joystickType = type;
    if (type == JoystickType::Fixed) {
        if (background) background->anchoredPosition = fixedPosition;
        ShowBackground(true);
    } else {
        ShowBackground(false);
    }
}
