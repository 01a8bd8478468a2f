#pragma once
// Internal to engine/physics: one Bullet collision object and what it stands for. Included only by
// the physics sources, so the rest of the code never sees Bullet.

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {float(q.x()), float(q.y()), float(q.z()), float(q.w())}; }
inline btTransform ToBt(Vector3 p, Quaternion q) { return btTransform(ToBt(q), ToBt(p)); }

// A box of the given half size whose rounded margin stays inside it, even when it is thin.
inline std::unique_ptr<btBoxShape> MakeBoxShape(btVector3 half) {
    half.setMax(btVector3(1e-4f, 1e-4f, 1e-4f));
    auto box = std::make_unique<btBoxShape>(half);
    box->setMargin(std::min(btScalar(0.04), half[half.minAxis()] * btScalar(0.2)));
    return box;
}

namespace detail {

enum class ActorKind : unsigned char {
    Body,     // a Rigidbody with its solid colliders as one (compound) shape
    Static,   // one solid collider without a body
    Trigger,  // one trigger collider, riding on `body` when it has one
};

struct PhysicsActor {
    ActorKind kind = ActorKind::Static;
    // Body: the owning component. Trigger: the body it rides on, or null. Static: null.
    Rigidbody* body = nullptr;
    // Body: its solid colliders in compound child order. Static and Trigger: exactly one. The ids
    // are kept beside them so reading contacts never has to touch the components.
    std::vector<Collider*> colliders;
    std::vector<uint32_t> colliderIds;
    Transform* transform = nullptr;  // of the body, or of the one collider

    // Destroyed in reverse: the object before its shape, the compound before its children.
    std::vector<std::unique_ptr<btCollisionShape>> childShapes;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody for Body

    bool inWorld = false;
    bool shapeDirty = true;     // shape, mass and placement to be built again
    bool settingsDirty = false; // body settings to be applied, and the body re-added
    bool kinematicMove = false; // a kinematic body was moved by MovePosition/MoveRotation this step
    bool movedStatic = false;   // a static collider the game has moved: kept awake like a kinematic one
    // Copies for the pair filter, which Bullet calls often: body kinematic, any collider with
    // ignored partners.
    bool kinematic = false;
    bool anyIgnored = false;
    // Trigger: the object of the body it rides on, which it never meets.
    const btCollisionObject* ignoredBody = nullptr;
    Vector3 builtScale;         // the lossy scale the shape was built with
    btVector3 unitInertia{1, 1, 1};  // diagonal inertia for a mass of 1

    // Velocities just before the solver ran in the last step (for impact speeds).
    btVector3 solveLinear{0, 0, 0};
    btVector3 solveAngular{0, 0, 0};

    // Write-back order: parents before children.
    Transform* sortedParent = nullptr;
    int depth = 0;

    btRigidBody* rigid() const {
        return kind == ActorKind::Body ? static_cast<btRigidBody*>(object.get()) : nullptr;
    }
    // The collider behind a manifold point or a ray hit: the compound child index, or the only one.
    Collider* ColliderFor(int index) const {
        if (colliders.empty()) return nullptr;
        if (index >= 0 && size_t(index) < colliders.size()) return colliders[size_t(index)];
        return colliders.front();
    }
    bool IsDynamicBody() const { return kind == ActorKind::Body && !kinematic; }

    void AddCollider(Collider* c, uint32_t id) {
        colliders.push_back(c);
        colliderIds.push_back(id);
    }
    void RemoveCollider(Collider* c) {
        for (size_t i = 0; i < colliders.size(); ++i)
            if (colliders[i] == c) {
                colliders.erase(colliders.begin() + long(i));
                colliderIds.erase(colliderIds.begin() + long(i));
                return;
            }
    }
    // As ColliderFor, with the collider's id.
    Collider* ColliderAt(int index, uint32_t& id) const {
        if (colliders.empty()) return nullptr;
        size_t i = index >= 0 && size_t(index) < colliders.size() ? size_t(index) : 0;
        id = colliderIds[i];
        return colliders[i];
    }
};

}  // namespace detail
}  // namespace engine
