/*
 * Reduces the capsule to a segment with a radius in world units and answers everything from that.
 * WorldSize applies the scale, which is enough for the Bullet shape and the volume; Segment adds
 * the object's pose for ClosestPoint and ComputeBounds. Each setter ends in ShapeChanged, so kept
 * bounds never outlive a new size or direction.
 */
#include "engine/physics/CapsuleCollider.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsActor.h"

namespace engine {
namespace {
Vector3 AxisOf(CapsuleCollider::Direction d) {
    return d == CapsuleCollider::XAxis ? Vector3::right() : (d == CapsuleCollider::ZAxis ? Vector3::forward() : Vector3::up());
}
}  // namespace

void CapsuleCollider::SetRadius(float radius) {
    _radius = std::abs(radius);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = std::abs(height);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(Direction direction) {
    _direction = direction;
    ShapeChanged();
}

// The radius takes the larger of the two scales across the axis, the height the scale along it.
// With radius 0.5, height 2, YAxis and scale (2, 3, 1), radius is 1, length is 6 and halfSegment
// is 3 - 1 = 2.
void CapsuleCollider::WorldSize(Vector3 scale, float& radius, float& halfSegment) const {
    int axis = int(_direction);
    float across = MaxAbs(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    radius = std::max(_radius * across, 1e-4f);
    float length = _height * std::abs(scale[axis]);
    // A height under twice the radius gives 0 here, which leaves a sphere.
    halfSegment = std::max(length * 0.5f - radius, 0.0f);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(Vector3 scale) const {
    float r, half;
    WorldSize(scale, r, half);
    // Bullet measures a capsule's height between its cap centres, hence 2 * half.
    switch (_direction) {
        case XAxis: return std::make_unique<btCapsuleShapeX>(r, 2 * half);
        case ZAxis: return std::make_unique<btCapsuleShapeZ>(r, 2 * half);
        case YAxis: break;
    }
    return std::make_unique<btCapsuleShape>(r, 2 * half);
}

float CapsuleCollider::Volume(Vector3 scale) const {
    float r, half;
    WorldSize(scale, r, half);
    return Mathf::PI * r * r * (2 * half) + 4.0f / 3.0f * Mathf::PI * r * r * r;
}

void CapsuleCollider::Segment(Vector3& a, Vector3& b, float& radius) const {
    const Transform& t = transform();
    float half;
    WorldSize(t.lossyScale(), radius, half);
    Vector3 c = t.TransformPoint(center());
    Vector3 axis = t.rotation() * AxisOf(_direction);
    a = c - axis * half;
    b = c + axis * half;
}

Vector3 CapsuleCollider::ClosestPoint(Vector3 point) const {
    Vector3 a, b;
    float r;
    Segment(a, b, r);
    Vector3 ab = b - a;
    float len2 = ab.sqrMagnitude();
    // For a sphere a equals b, and s stays 0 instead of dividing by zero.
    float s = len2 > 0 ? Mathf::Clamp01(Vector3::Dot(point - a, ab) / len2) : 0.0f;
    Vector3 onSegment = a + ab * s;
    Vector3 d = point - onSegment;
    float m = d.magnitude();
    if (m <= r) return point;
    return onSegment + d / m * r;
}

Bounds CapsuleCollider::ComputeBounds() const {
    Vector3 a, b;
    float r;
    Segment(a, b, r);
    Bounds box;
    box.SetMinMax(Vector3::Min(a, b) - Vector3::one() * r, Vector3::Max(a, b) + Vector3::one() * r);
    return box;
}

}  // namespace engine
