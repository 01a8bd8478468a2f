#pragma once
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

// Switches a whole body between animated (every body kinematic, animator on) and fully physical.
class RagdollController : public engine::Behaviour {
    ENGINE_COMPONENT(RagdollController)

    void Awake() override;
    void EnableRagdoll() { Set(false); }
    void DisableRagdoll() { Set(true); }

    std::vector<engine::Ref<engine::Rigidbody>> _rigidbodies;
    engine::Ref<engine::Animator> _animator;

private:
    void Set(bool kinematic);
};
