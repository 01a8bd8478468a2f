#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/hud/LevelProgressController.h"
#include "game/hud/ProgressFirstPlaceChanger.h"

// Marks the leading row of a progress group, re-evaluated on one frame in five.
class ProgressGroupFirstPlaceHandler : public engine::Behaviour {
    ENGINE_COMPONENT(ProgressGroupFirstPlaceHandler)

    static constexpr float kLeadThreshold = 0.05f;

    void Awake() override;
    void LateUpdate() override;

    std::vector<engine::Ref<LevelProgressController>> _progressControllers;
    std::vector<engine::Ref<ProgressFirstPlaceChanger>> _progressFirstPlaceChangers;
    int _currentFirstPlaceIndex = -1;
};
