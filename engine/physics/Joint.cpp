/*
 * Passes a joint's settings and lifetime on to the physics world it has joined. Enabling adds it
 * to its scene's registry; after that `_world` tells whether there is anyone to notify. Setters
 * store first and notify after, and without a world they only store.
 */
#include "engine/physics/Joint.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsRegistry.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// The runtime pointers stay null, so destroying a copy cannot take the original out of its world.
Joint::Joint(const Joint& other)
    : Behaviour(other),
      _connectedBody(other._connectedBody),
      _hadConnectedBody(other._hadConnectedBody),
      _anchor(other._anchor),
      _axis(other._axis),
      _autoConfigure(other._autoConfigure),
      _connectedAnchor(other._connectedAnchor),
      _enableCollision(other._enableCollision) {}

Joint::~Joint() {
    if (_world) _world->RemoveJoint(*this);
}

void Joint::OnEnable() {
    if (!_world) PhysicsRegistry::Of(gameObject()).AddJoint(*this);
}

void Joint::OnDisable() {
    if (_world) _world->RemoveJoint(*this);
}

void Joint::SettingsChanged() {
    if (_world) _world->JointChanged(*this, false);
}

void Joint::FrameChanged() {
    if (_world) _world->JointChanged(*this, true);
}

void Joint::SetConnectedBody(Rigidbody* body) {
    _connectedBody = body;
    // Stays true if the body is destroyed later, which tells a broken joint from one tied to the
    // world.
    _hadConnectedBody = body != nullptr;
    FrameChanged();
}

void Joint::SetAnchor(Vector3 local) {
    _anchor = local;
    FrameChanged();
}

void Joint::SetAxis(Vector3 local) {
    _axis = local;
    FrameChanged();
}

void Joint::SetAutoConfigureConnectedAnchor(bool automatic) {
    _autoConfigure = automatic;
    FrameChanged();
}

void Joint::SetConnectedAnchor(Vector3 anchor) {
    _connectedAnchor = anchor;
    FrameChanged();
}

void Joint::SetEnableCollision(bool enable) {
    _enableCollision = enable;
    FrameChanged();
}

// Any direction across the axis will do when none is authored.
Vector3 Joint::SecondaryAxis() const {
    // An axis of (0, 1, 0) gives forward and (1, 0, 0) gives up, so the result is never nearly
    // parallel to the axis.
    Vector3 a = _axis.normalized();
    return std::abs(a.y) < 0.9f ? Vector3::up() : Vector3::forward();
}

}  // namespace engine
