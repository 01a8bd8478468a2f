#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
    ENGINE_COMPONENT(SphereCollider)

    SphereCollider() = default;
    // Radius in local units (default 0.5); the largest axis of the object's scale applies.
    float radius() const { return _radius; }
    void SetRadius(float radius);

    Vector3 ClosestPoint(Vector3 point) const override;
    Bounds ComputeBounds() const override;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;
    float Volume(Vector3 scale) const override;

private:
    float WorldRadius(Vector3 scale) const;
    float _radius = 0.5f;
};

}  // namespace engine
