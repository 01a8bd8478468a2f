#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

// Snaps an over-stretched ragdoll part back to where it sat on its parent (the part it hangs from,
// which need not be its parent in the hierarchy).
class JointsDistanceDetector : public engine::Behaviour {
    ENGINE_COMPONENT(JointsDistanceDetector)

    void Start() override;
    void FixedUpdate() override;

    engine::Ref<engine::Transform> _parent;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Vector3 _startLocalPosition;  // in the frame of `_parent`
    float _startDistancePosition = 0;
    float _maxDistance = 0.2f;
};
