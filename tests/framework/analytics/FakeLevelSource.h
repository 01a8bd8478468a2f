#pragma once
// A stand-in for the game's game manager and level manager: the level events the analytics layer
// reads, raised by hand.

#include "engine/core/Behaviour.h"
#include "framework/analytics/ILevelEventSource.h"
#include "framework/analytics/ILevelProgressSource.h"

namespace analytics_test {

class FakeLevelSource : public engine::Behaviour,
                        public KelvoGames::ILevelEventSource,
                        public KelvoGames::ILevelProgressSource {
    ENGINE_COMPONENT(FakeLevelSource)

    engine::Event<int>& LevelStartEvent() override { return start; }
    engine::Event<int>& LevelCompletedEvent() override { return completed; }
    engine::Event<int>& LevelFailEvent() override { return fail; }
    engine::Event<int>& LevelRestartEvent() override { return restart; }
    engine::Event<int>& LevelUpEvent() override { return levelUp; }
    engine::Event<>& LevelFailedEvent() override { return levelFailed; }
    int CurrentLevelIndex() const override { return currentLevelIndex; }

    // The game's order: the level manager reports first, then the game manager.
    void Win() {
        levelUp.Raise(currentLevelIndex + 1);
        completed.Raise(currentLevelIndex);
    }
    void Lose() {
        levelFailed.Raise();
        fail.Raise(currentLevelIndex);
    }
    void Start(int index) {
        currentLevelIndex = index;
        start.Raise(index);
    }

    engine::Event<int> start, completed, fail, restart, levelUp;
    engine::Event<> levelFailed;
    int currentLevelIndex = 0;
};

}  // namespace analytics_test
