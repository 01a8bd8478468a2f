/*
 * Links a collider's settings to the physics world while it is enabled: OnEnable registers it, and
 * OnDisable or the destructor removes it. Shape edits go through ShapeChanged, which also drops
 * the kept bounds, while friction and bounciness only report a material change. With no world set,
 * the setters just store their values.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsActor.h"
#include "engine/physics/PhysicsRegistry.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::Collider(const Collider& other)
    : Behaviour(other),
      _isTrigger(other._isTrigger),
      _center(other._center),
      _friction(other._friction),
      _bounciness(other._bounciness) {}

Collider::~Collider() {
    if (_world) _world->RemoveCollider(*this);
}

void Collider::OnEnable() {
    if (!_world) PhysicsRegistry::Of(gameObject()).AddCollider(*this);
}

void Collider::OnDisable() {
    if (_world) _world->RemoveCollider(*this);
}

void Collider::ShapeChanged() {
    _bounds.kept = false;
    if (_world) _world->ColliderChanged(*this);
}

Bounds Collider::bounds() const {
    const uint64_t pose = transform().poseVersion();
    KeptBounds& k = _bounds;
    // Moving the object makes no call here; the differing pose version is what shows the box is
    // stale.
    if (!k.kept || k.pose != pose) {
        k.box = ComputeBounds();
        k.pose = pose;
        k.kept = true;
    }
    return k.box;
}

void Collider::SetTrigger(bool trigger) {
    // Setting the same value again returns early and so causes no rebuild.
    if (_isTrigger == trigger) return;
    _isTrigger = trigger;
    ShapeChanged();
}

void Collider::SetCenter(Vector3 center) {
    _center = center;
    ShapeChanged();
}

void Collider::SetFriction(float friction) {
    _friction = std::max(friction, 0.0f);
    if (_world) _world->MaterialChanged(*this);
}

void Collider::SetBounciness(float bounciness) {
    _bounciness = std::clamp(bounciness, 0.0f, 1.0f);
    if (_world) _world->MaterialChanged(*this);
}

// The same rule the world applies when it builds: the nearest body in play at or above the object.
Rigidbody* Collider::attachedRigidbody() const {
    if (!_world) return nullptr;
    // A Rigidbody that is not in this collider's world is passed over, and the climb goes on to
    // the parent.
    for (const GameObject* g = &gameObject(); g; g = g->parent())
        if (Rigidbody* rb = g->GetComponent<Rigidbody>(); rb && rb->_world == _world) return rb;
    return nullptr;
}

float Collider::MaxAbs(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

}  // namespace engine
