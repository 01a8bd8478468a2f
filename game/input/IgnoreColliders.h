#pragma once
// IgnoreColliders: when created, switches off collisions between every collider of `_groupA` and
// every collider of `_groupB` (pairs within one group are left alone). Nothing happens when either
// group is empty.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

class IgnoreColliders : public engine::Behaviour {
    ENGINE_COMPONENT(IgnoreColliders)

    IgnoreColliders() = default;

    void SetGroups(std::vector<engine::Ref<engine::Collider>> groupA, std::vector<engine::Ref<engine::Collider>> groupB) {
        _groupA = std::move(groupA);
        _groupB = std::move(groupB);
    }

    void Awake() override;

protected:
    std::vector<engine::Ref<engine::Collider>> _groupA;
    std::vector<engine::Ref<engine::Collider>> _groupB;
};
