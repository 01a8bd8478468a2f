#pragma once
#include "engine/math/Vector3.h"
#include "framework/core/Singleton.h"

// The arena's edge coordinates, kept for the scene.
class HumanoidBorder : public KelvoGames::Singleton<HumanoidBorder> {
    ENGINE_COMPONENT(HumanoidBorder)

    float _downBorder = -13.85f;
    float _leftBorder = 0;
    float _rightBorder = 0;
    float _topBorder = 0;
    engine::Vector3 _position;
};
