#pragma once
#include "engine/core/Behaviour.h"
#include "game/flow/ScenePalette.h"

// On a level's root: how its backdrop looks, read by the scene backdrop while the level is loaded.
class LevelLook : public engine::Behaviour {
    ENGINE_COMPONENT(LevelLook)

    ScenePalette palette;
    // World height of the top of the level's ground: the horizon the skyline stands on.
    float groundTop = -13.85f;
};
