/*
 * Maps each resource type to a fixed name; a value outside the enumerators, such as a cast 5,
 * gives "Unknown".
 */
#include "game/hud/ScoreType.h"

const char* ScoreTypeName(ScoreType type) {
    switch (type) {
        case ScoreType::Coin: return "Coin";
        case ScoreType::Money: return "Money";
        case ScoreType::Gem: return "Gem";
        case ScoreType::Wood: return "Wood";
        case ScoreType::Heart: return "Heart";
    }
    return "Unknown";
}
