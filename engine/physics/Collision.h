#pragma once
// The records handed to the contact hooks. Pointers in them are valid during the hook; keep a
// Ref<> to anything needed later.

#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point;         // between the two surfaces
    Vector3 normal;        // unit, from the other collider towards this one
    float separation = 0;  // negative while the shapes overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// One side's view of a contact: everything is about the other collider.
class Collision {
public:
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the body the other collider belongs to, null for a static one
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    // Velocity of the other side relative to this one, at the first contact point. On begin it is
    // read before the solver pushed the two apart, so it measures the impact.
    Vector3 relativeVelocity;
    // Contact points of the step the contact began in; empty for an end.
    std::vector<ContactPoint> contacts;

    int contactCount() const { return int(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(size_t(index)); }
};

}  // namespace engine
