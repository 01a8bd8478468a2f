/*
 * Derives a physics shape, a volume, a closest point and world bounds from a local centre and
 * size. SetSize stores magnitudes, so the low corner in ClosestPoint stays at or below the high
 * one. Shape and volume take their scale from the caller, while the other two queries read the
 * transform.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsActor.h"

namespace engine {
namespace {
Vector3 Abs(Vector3 v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }
}  // namespace

void BoxCollider::SetSize(Vector3 size) {
    _size = Abs(size);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(Vector3 scale) const {
    return MakeBoxShape(ToBt(Vector3::Scale(_size, scale) * 0.5f));
}

float BoxCollider::Volume(Vector3 scale) const {
    Vector3 s = Vector3::Scale(_size, scale);
    return s.x * s.y * s.z;
}

Vector3 BoxCollider::ClosestPoint(Vector3 point) const {
    const Transform& t = transform();
    Vector3 local = t.InverseTransformPoint(point);
    Vector3 lo = center() - _size * 0.5f, hi = center() + _size * 0.5f;
    Vector3 clamped = Vector3::Max(lo, Vector3::Min(hi, local));
    // A point inside the box is returned as given, without rounding from the trip through local
    // space.
    if (clamped == local) return point;
    return t.TransformPoint(clamped);
}

Bounds BoxCollider::ComputeBounds() const {
    const Transform& t = transform();
    Vector3 half = Vector3::Scale(_size, Abs(t.lossyScale())) * 0.5f;
    // Each world axis sums the reach of the three rotated half edges: halves 1, 0.5, 0.5 turned 45
    // degrees about z give x = 0.707 + 0.354 = 1.061.
    Vector3 extents = Abs(t.right()) * half.x + Abs(t.up()) * half.y + Abs(t.forward()) * half.z;
    return Bounds(t.TransformPoint(center()), extents * 2.0f);
}

}  // namespace engine
