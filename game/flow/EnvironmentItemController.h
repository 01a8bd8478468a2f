#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

// A scenery item that takes one random material of its list, on both its parts.
class EnvironmentItemController : public engine::Behaviour {
    ENGINE_COMPONENT(EnvironmentItemController)

    void OnEnable() override;

    engine::Ref<engine::MeshRenderer> _base;
    engine::Ref<engine::MeshRenderer> _top;
    std::vector<engine::MaterialPtr> _materials;

private:
    bool _chosen = false;
};
