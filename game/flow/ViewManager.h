#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"

struct LevelColors {
    engine::Color Ground;
};

// Gives the arena ground a random colour of its list, and puts the authored colour back when it
// goes.
class ViewManager : public engine::Behaviour {
    ENGINE_COMPONENT(ViewManager)

    void OnEnable() override;
    void OnDestroy() override {
        if (_ground && _remembered) _ground->SetColor(_initialColor);
    }
    void SetColors();

    engine::MaterialPtr _ground;
    std::vector<LevelColors> _colors;
    engine::Color _initialColor;

private:
    bool _remembered = false;
};
