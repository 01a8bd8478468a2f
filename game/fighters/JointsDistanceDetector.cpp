#include "game/fighters/JointsDistanceDetector.h"

#include "engine/core/GameObject.h"

void JointsDistanceDetector::Start() {
    if (!_parent) _parent = transform().parent();
    if (!_rigidbody) _rigidbody = GetComponent<engine::Rigidbody>();
    if (!_parent) return;
    _startLocalPosition = _parent->InverseTransformPoint(transform().position());
    _startDistancePosition = engine::Vector3::Distance(transform().position(), _parent->position());
}

void JointsDistanceDetector::FixedUpdate() {
    if (!_parent) return;
    if (engine::Vector3::Distance(transform().position(), _parent->position()) <= _startDistancePosition + _maxDistance)
        return;
    if (_rigidbody) {
        // Stopped relative to the part it hangs on: a part snapped back while the whole fighter
        // flies must not brake the flight.
        const auto* parentBody = _parent->GetComponent<engine::Rigidbody>();
        _rigidbody->SetVelocity(parentBody ? parentBody->velocity() : engine::Vector3::zero());
        _rigidbody->SetAngularVelocity(engine::Vector3::zero());
    }
    transform().SetPosition(_parent->TransformPoint(_startLocalPosition));
}
