#pragma once
// ILevelProgressSource: the level manager's progress events, as the analytics layer reads them;
// the game's level manager implements this on its scene component.

#include "engine/core/Event.h"

namespace KelvoGames {

class ILevelProgressSource {
public:
    virtual ~ILevelProgressSource() = default;

    // A level was won; carries the index of the level now reached (one past the level won), which
    // is already stored.
    virtual engine::Event<int>& LevelUpEvent() = 0;
    // A level was lost.
    virtual engine::Event<>& LevelFailedEvent() = 0;
    // Zero-based index of the level being played.
    virtual int CurrentLevelIndex() const = 0;

    // The first active component of the loaded scenes that implements this, or null.
    static ILevelProgressSource* Find();
};

}  // namespace KelvoGames
