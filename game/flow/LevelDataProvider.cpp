#include "game/flow/LevelDataProvider.h"

#include "engine/log/Log.h"
#include "engine/random/Random.h"

void LevelDataProvider::Generate() {
    // The seed goes into the one global generator on purpose: it makes the repeat sequence, and every
    // later draw of the game, the same on every run and device.
    engine::Random::InitState(kRandomSeed);
    const int n = _levelData.Count();
    for (int& entry : _randomLevels) {
        int draw = engine::Random::Range(1, n);
        if (n >= 3)
            while (draw == _previousRandomIndex) draw = engine::Random::Range(1, n);
        entry = draw;
        _previousRandomIndex = draw;
    }
}

LevelData LevelDataProvider::GetLevelData(int index) const {
    const int i = _fixedLevelIndex >= 0 ? _fixedLevelIndex : index;
    const int n = _levelData.Count();
    if (i >= 0 && i < n) return _levelData[i];
    // One authored level cannot fill the repeat sequence (it would point past the list): replay it.
    if (n < 2) {
        engine::Log::Error("LEVELS: at least two authored levels are needed past the list; have " + std::to_string(n));
        return n == 1 ? _levelData[0] : LevelData{};
    }
    if (i < 0) return _levelData[0];
    return _levelData[_randomLevels[size_t(i % kRandomLevelCount)]];
}
