/*
 * Awake caches the child bodies and the animator; Set then gives both the same flag, so animation
 * and physics do not compete for the bones.
 */
#include "game/fighters/RagdollController.h"

#include "engine/core/GameObject.h"

void RagdollController::Awake() {
    _rigidbodies.clear();
    for (engine::Rigidbody* body : GetComponentsInChildren<engine::Rigidbody>(true))
        _rigidbodies.emplace_back(body);
    _animator = GetComponent<engine::Animator>();
}

void RagdollController::Set(bool kinematic) {
    for (auto& body : _rigidbodies)
        if (body) body->SetKinematic(kinematic);
    if (_animator) _animator->SetEnabled(kinematic);
}
