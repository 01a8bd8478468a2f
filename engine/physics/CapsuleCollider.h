#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule along one local axis: `height` is the full length including both caps.
class CapsuleCollider final : public Collider {
    ENGINE_COMPONENT(CapsuleCollider)

    enum Direction { XAxis = 0, YAxis = 1, ZAxis = 2 };

    CapsuleCollider() = default;
    float radius() const { return _radius; }
    void SetRadius(float radius);
    float height() const { return _height; }
    void SetHeight(float height);
    Direction direction() const { return _direction; }
    void SetDirection(Direction direction);

    Vector3 ClosestPoint(Vector3 point) const override;
    Bounds ComputeBounds() const override;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;
    float Volume(Vector3 scale) const override;

private:
    // Radius and half length of the inner segment, in world units.
    void WorldSize(Vector3 scale, float& radius, float& halfSegment) const;
    // The inner segment's ends in world space.
    void Segment(Vector3& a, Vector3& b, float& radius) const;

    float _radius = 0.5f;
    float _height = 2;
    Direction _direction = YAxis;
};

}  // namespace engine
