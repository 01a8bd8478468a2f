#pragma once
// GameStateCheckpoint: a prepared set of preference-store entries that a build can start from
// (a given level reached, given counters ...). Component records can be prepared too, written
// as their stored record text.

#include <vector>

#include "framework/persistence/PlayerPrefItem.h"

namespace KelvoGames::Serialization {

struct GameStateCheckpoint {
    // Apply the checkpoint at all.
    bool isActive = true;
    // Apply it at every start, not only on the first one on this device.
    bool alwaysLoadOnAwake = true;
    std::vector<PlayerPrefItem> playerPrefsSnapshot;
};

}  // namespace KelvoGames::Serialization
