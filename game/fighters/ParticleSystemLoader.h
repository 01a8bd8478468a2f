#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

// Creates every effect once, out of sight, before it is first needed.
class ParticleSystemLoader : public engine::Behaviour {
    ENGINE_COMPONENT(ParticleSystemLoader)

    void OnEnable() override {
        if (_loaded) return;
        _loaded = true;
        LoadAll();
    }
    void LoadAll();

    std::vector<engine::Ref<engine::GameObject>> _particleSystems;
    engine::Vector3 _spawnPostion{0, -100, 0};

private:
    bool _loaded = false;
};
