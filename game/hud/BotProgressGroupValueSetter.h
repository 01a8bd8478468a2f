#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "framework/core/Singleton.h"
#include "game/hud/LevelProgressController.h"

// The rows of computer racers in a progress group (every row after the player's).
class BotProgressGroupValueSetter : public KelvoGames::Singleton<BotProgressGroupValueSetter> {
    ENGINE_COMPONENT(BotProgressGroupValueSetter)

    void Awake() override;
    void SetProgress(int botIndex, float value, bool isWithAnimation);
    void Reset();

    std::vector<engine::Ref<LevelProgressController>> _botProgressControllers;
};
