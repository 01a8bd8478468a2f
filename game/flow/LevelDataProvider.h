#pragma once
#include <array>

#include "engine/core/Behaviour.h"
#include "game/flow/LevelData.h"

// Chooses the level template for a level index: the authored list first, then a fixed seeded
// sequence of the authored levels (never the first one) that repeats forever.
class LevelDataProvider : public engine::Behaviour {
    ENGINE_COMPONENT(LevelDataProvider)

    static constexpr int kRandomLevelCount = 100;
    // The seed of the engine's global generator, set when the sequence is built.
    static constexpr int kRandomSeed = 2;

    void Awake() override { Generate(); }
    // Builds the repeat sequence from the engine's generator seeded with kRandomSeed.
    void Generate();
    LevelData GetLevelData(int index) const;

    ReorderableLevelData _levelData;
    // When 0 or more, every request returns this level (a testing override).
    int _fixedLevelIndex = -1;
    std::array<int, kRandomLevelCount> _randomLevels{};
    int _previousRandomIndex = 0;
};
