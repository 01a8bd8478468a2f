/*
 * Replaces the pointer-based arrow with the UI stick's axes, while the base class still supplies
 * the gesture events that trigger each update. The raw stick stays readable separately, backward
 * pull included.
 */
#include "game/input/ThirdPersonControl.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "game/input/PointerHelper.h"

using namespace engine;

Vector3 ThirdPersonControl::UIJoystickDirection() const {
    if (!_joystick || !_inputController || !_inputController->IsInputEnabled) return Vector3::zero();
    return {_joystick->Horizontal(), _joystick->Vertical(), 0};
}

void ThirdPersonControl::UpdateArrow(Vector3) {
    const float h = _joystick ? _joystick->Horizontal() : 0.0f;
    const float v = _joystick ? _joystick->Vertical() : 0.0f;
    // A stick pulled straight back gives a zero arrow, so HasMoved is false although
    // UIJoystickDirection still reports the negative pull.
    _arrowVector = {h * _maxDistance, 0, std::max(v, 0.0f) * _maxDistance};
    _direction = Quaternion::AngleAxis(transform().eulerAngles().y, Vector3::up()) * Normalised(_arrowVector);
}

bool ThirdPersonControl::HearsPress() const {
    // Without a stick assigned, the base rule applies and presses off the UI are heard.
    return _joystick ? PointerHelper::PressBeganOn(_joystick->gameObject()) : JoystickControl::HearsPress();
}
