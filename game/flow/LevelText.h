#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// The level label: "Lv. " and the one-based level number.
class LevelText : public engine::Behaviour {
    ENGINE_COMPONENT(LevelText)

    void SetLevelIndex(int levelIndex) {
        if (_levelText) _levelText->text = "Lv. " + std::to_string(levelIndex);
    }

    engine::Ref<engine::Text> _levelText;
};
