#pragma once
// An authored level as read from content/levels/*.json: the arena pieces, the fighters' spawn points
// the level's tuning and its backdrop palette. All positions are in the x/y play plane (z = 0), rotations in degrees
// about the axis facing the viewer.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "game/flow/ScenePalette.h"

namespace content {

enum class PieceKind { Ground, Wall, Obstacle, Trampoline, Platform, Scenery };

const char* ToString(PieceKind kind);

struct PieceMotion {
    engine::Vector2 moveTo;     // local target of a back-and-forth move
    float moveDuration = 0;     // seconds one way; 0 = no move
    float rotateTo = 0;         // local target angle of a back-and-forth turn
    float rotateDuration = 0;   // seconds one way; 0 = no turn
};

struct PieceDefinition {
    PieceKind kind = PieceKind::Obstacle;
    engine::Vector2 position;
    engine::Vector2 size{1, 1};
    float rotation = 0;
    std::optional<engine::Color> color;
    PieceMotion motion;  // platforms only
};

struct LevelDefinition {
    std::string name;
    std::string file;  // where it was read from, for messages
    engine::Vector2 playerSpawn;
    engine::Vector2 enemySpawn;
    std::vector<PieceDefinition> pieces;
    // Named overrides of fighter and arena defaults; see LevelFile.h for the known names.
    std::map<std::string, float> tuning;
    // The backdrop's colours; without one the level takes one of the built-in palettes.
    std::optional<ScenePalette> palette;

    float Tuning(const std::string& name, float fallback) const {
        auto it = tuning.find(name);
        return it == tuning.end() ? fallback : it->second;
    }
};

}  // namespace content
