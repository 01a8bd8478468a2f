/*
 * Stores the on/off state and switches two optional objects to match. SetIsOn builds on the silent
 * setter and notifies after the objects have switched.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::SetIsOn(bool value) {
    if (value == _isOn) return;
    SetIsOnWithoutNotify(value);
    onValueChanged.Raise(_isOn);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    _isOn = value;
    ShowState();
}

void Toggle::ShowState() {
    if (GameObject* on = onGraphic.Get()) on->SetActive(_isOn);
    if (GameObject* off = offGraphic.Get()) off->SetActive(!_isOn);
}

}  // namespace engine
