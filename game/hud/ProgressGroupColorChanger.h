#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/hud/ProgressColorChanger.h"

// Tints the rows of a group from a colour list, one colour per row in order; rows beyond the list
// keep their own colours.
class ProgressGroupColorChanger : public engine::Behaviour {
    ENGINE_COMPONENT(ProgressGroupColorChanger)

    void Awake() override;

    std::vector<engine::Color> _colors;
    std::vector<engine::Ref<ProgressColorChanger>> _progressColorChangers;
};
