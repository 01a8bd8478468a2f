#pragma once
// Collider: the shape of an object for contacts, triggers and queries. A collider belongs to the
// nearest active Rigidbody on its object or above it and moves with that body (several colliders
// on one body make one compound shape); without one it is static. A trigger reports overlaps
// (OnTriggerEnter/Exit) instead of colliding.
//
// Sizes are in the object's local space and take its scale when the physics world builds the
// shape, which happens lazily: at the next physics step or query after the collider became
// active or changed. A body made of several colliders uses the first one's friction and
// bounciness.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

class btCollisionShape;

namespace engine {

class PhysicsRegistry;
class PhysicsWorld;
class Rigidbody;
namespace detail {
struct PhysicsActor;
struct PhysicsWorldImpl;
}

class Collider : public Behaviour {
public:
    ~Collider() override;

    bool isTrigger() const { return _isTrigger; }
    void SetTrigger(bool trigger);
    // Centre of the shape in the object's local space.
    Vector3 center() const { return _center; }
    void SetCenter(Vector3 center);
    // Friction in 0..1 (default 0.6) and bounciness in 0..1 (default 0); two touching colliders
    // use the average of their values.
    float friction() const { return _friction; }
    void SetFriction(float friction);
    float bounciness() const { return _bounciness; }
    void SetBounciness(float bounciness);

    // The body this collider moves with, or null while it is static or not in the simulation.
    Rigidbody* attachedRigidbody() const;

    // The point of the shape nearest to `point` (world space); `point` itself when it is inside.
    virtual Vector3 ClosestPoint(Vector3 point) const = 0;
    // World-space box around the shape, worked out again only once the object moved or the shape
    // changed (the autoplay's view check asks for every part each frame).
    Bounds bounds() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider() = default;
    // A copy carries the authored settings only; it joins the simulation when it becomes active.
    Collider(const Collider& other);

    // The shape in world units (local size times `scale`), centred on the shape's own origin.
    virtual std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const = 0;
    // Approximate volume in world units, to share a body's mass out between its colliders.
    virtual float Volume(Vector3 scale) const = 0;
    // The box from the shape and the pose as they stand.
    virtual Bounds ComputeBounds() const = 0;
    // Tells the world the shape must be rebuilt.
    void ShapeChanged();

    // Largest absolute component, as the scale of round shapes.
    static float MaxAbs(float a, float b);

private:
    friend class PhysicsWorld;
    friend struct detail::PhysicsWorldImpl;
    friend class PhysicsSettings;
    bool _isTrigger = false;
    Vector3 _center;
    float _friction = 0.6f;
    float _bounciness = 0;

    // Runtime, owned by the physics world; never copied.
    PhysicsRegistry* _world = nullptr;
    detail::PhysicsActor* _actor = nullptr;
    uint32_t _physicsId = 0;
    bool _dirty = false;
    std::vector<Ref<Collider>> _ignored;  // colliders this one must not touch
    // bounds() as last worked out, at the transform's pose version then. A copy or an assigned
    // collider keeps none: its box is another object's.
    struct KeptBounds {
        Bounds box;
        uint64_t pose = 0;
        bool kept = false;
        KeptBounds() = default;
        KeptBounds(const KeptBounds&) {}
        KeptBounds& operator=(const KeptBounds&) {
            kept = false;
            return *this;
        }
    };
    mutable KeptBounds _bounds;
};

}  // namespace engine
