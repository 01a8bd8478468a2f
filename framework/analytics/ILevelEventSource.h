#pragma once
// ILevelEventSource: the game manager's level events, as the analytics layer reads them. The
// framework knows no game; the game's manager implements this on its scene component. Every event
// carries the zero-based index of the level concerned. For level i the order is: LevelStartEvent(i)
// on the first touch, then at most one of LevelCompletedEvent(i) or LevelFailEvent(i);
// LevelRestartEvent(i) whenever the level is replayed.

#include "engine/core/Event.h"

namespace KelvoGames {

class ILevelEventSource {
public:
    virtual ~ILevelEventSource() = default;

    virtual engine::Event<int>& LevelStartEvent() = 0;
    virtual engine::Event<int>& LevelCompletedEvent() = 0;
    virtual engine::Event<int>& LevelFailEvent() = 0;
    virtual engine::Event<int>& LevelRestartEvent() = 0;

    // The first active component of the loaded scenes that implements this, or null.
    static ILevelEventSource* Find();
};

}  // namespace KelvoGames
