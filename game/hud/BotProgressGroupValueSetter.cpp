/*
 * Gathers the child rows in Awake, then passes progress to one row by index and a reset to all of
 * them. Bot 0 is the second row found, since the first is dropped.
 */
#include "game/hud/BotProgressGroupValueSetter.h"

#include "engine/core/GameObject.h"

void BotProgressGroupValueSetter::Awake() {
    Singleton::Awake();
    _botProgressControllers.clear();
    for (LevelProgressController* row : GetComponentsInChildren<LevelProgressController>())
        _botProgressControllers.emplace_back(row);
    // The first row is the player's.
    if (!_botProgressControllers.empty()) _botProgressControllers.erase(_botProgressControllers.begin());
}

void BotProgressGroupValueSetter::SetProgress(int botIndex, float value, bool isWithAnimation) {
    // An index without a row is ignored: with four rows found, 0 to 2 are valid.
    if (botIndex < 0 || size_t(botIndex) >= _botProgressControllers.size()) return;
    if (LevelProgressController* row = _botProgressControllers[size_t(botIndex)].Get())
        row->SetProgress(value, isWithAnimation);
}

void BotProgressGroupValueSetter::Reset() {
    for (auto& row : _botProgressControllers)
        if (row) row->Reset();
}
