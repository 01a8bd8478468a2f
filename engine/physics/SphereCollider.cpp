/*
 * A ball collider whose shape, volume, bounds and closest point all size themselves through
 * WorldRadius, so they agree under any scale.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsActor.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
    _radius = std::abs(radius);
    ShapeChanged();
}

// Radius 0.5 at scale (1, 3, 2) gives 1.5; the 1e-4 floor keeps a zero radius or scale from making
// a ball of no size.
float SphereCollider::WorldRadius(Vector3 scale) const {
    return std::max(_radius * MaxAbs(scale.x, MaxAbs(scale.y, scale.z)), 1e-4f);
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(Vector3 scale) const {
    return std::make_unique<btSphereShape>(WorldRadius(scale));
}

float SphereCollider::Volume(Vector3 scale) const {
    float r = WorldRadius(scale);
    return 4.0f / 3.0f * Mathf::PI * r * r * r;
}

Vector3 SphereCollider::ClosestPoint(Vector3 point) const {
    const Transform& t = transform();
    Vector3 c = t.TransformPoint(center());
    float r = WorldRadius(t.lossyScale());
    Vector3 d = point - c;
    float m = d.magnitude();
    // Inside points come back unchanged; past here m exceeds the positive radius, so d / m never
    // divides by zero.
    if (m <= r) return point;
    return c + d / m * r;
}

Bounds SphereCollider::ComputeBounds() const {
    const Transform& t = transform();
    float r = WorldRadius(t.lossyScale());
    return Bounds(t.TransformPoint(center()), Vector3::one() * (2 * r));
}

}  // namespace engine
