/*
 * A Collider that stores one local size and overrides the hooks giving the Bullet shape, the
 * volume used to share out mass, the nearest point and the world bounds.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
    ENGINE_COMPONENT(BoxCollider)

    BoxCollider() = default;
    // Full size along the object's local axes (default 1, 1, 1).
    Vector3 size() const { return _size; }
    void SetSize(Vector3 size);

    Vector3 ClosestPoint(Vector3 point) const override;
    Bounds ComputeBounds() const override;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;
    float Volume(Vector3 scale) const override;

private:
    Vector3 _size{1, 1, 1};
};

}  // namespace engine
