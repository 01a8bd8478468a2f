/*
 * Keeps bodies and their starting poses in three parallel lists, filled together in Awake and read
 * by the same index in Reset.
 */
#include "game/input/RigidbodyResetter.h"

#include "engine/core/GameObject.h"

void RigidbodyResetter::Awake() {
    // Emptied first, so that running Awake again replaces the stored poses instead of adding each
    // body twice.
    _bodies.clear();
    _localRotations.clear();
    _localPositions.clear();
    for (engine::Rigidbody* rb : GetComponentsInChildren<engine::Rigidbody>()) {
        _bodies.emplace_back(rb);
        _localRotations.push_back(rb->transform().localRotation());
        _localPositions.push_back(rb->transform().localPosition());
    }
}

void RigidbodyResetter::Reset() {
    const size_t count = _bodies.size();
    for (size_t i = 0; i < count; ++i) {
        engine::Rigidbody* rb = _bodies[i].Get();
        // A body that is gone is skipped but keeps its slot, so later bodies still match their own
        // poses.
        if (!rb) continue;
        rb->SetVelocity(engine::Vector3::zero());
        rb->SetAngularVelocity(engine::Vector3::zero());
        rb->transform().SetLocalPosition(_localPositions[i]);
        rb->transform().SetLocalRotation(_localRotations[i]);
    }
}
