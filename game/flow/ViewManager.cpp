/*
 * Remembers the ground's colour on the first enable that finds a ground, before SetColors
 * overwrites it, so a later enable cannot take a random colour for the authored one.
 */
#include "game/flow/ViewManager.h"

#include "engine/random/Random.h"

void ViewManager::OnEnable() {
    if (_remembered || !_ground) return;
    _remembered = true;
    _initialColor = _ground->color();
    SetColors();
}

void ViewManager::SetColors() {
    if (!_ground || _colors.empty()) return;
    _ground->SetColor(_colors[size_t(engine::Random::Range(0, int(_colors.size())))].Ground);
}
