/*
 * Collects the rows anew in Awake and colours them by position, stopping at the end of the shorter
 * list.
 */
#include "game/hud/ProgressGroupColorChanger.h"

#include "engine/core/GameObject.h"

void ProgressGroupColorChanger::Awake() {
    _progressColorChangers.clear();
    for (ProgressColorChanger* row : GetComponentsInChildren<ProgressColorChanger>())
        _progressColorChangers.emplace_back(row);
    for (size_t i = 0; i < _progressColorChangers.size() && i < _colors.size(); ++i)
        if (_progressColorChangers[i]) _progressColorChangers[i]->SetColor(_colors[i]);
}
