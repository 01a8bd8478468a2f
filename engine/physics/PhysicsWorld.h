#pragma once
// PhysicsWorld: the Bullet dynamics world of one scene (scene.GetSystem<PhysicsWorld>()). It keeps
// the scene's bodies, colliders and joints in the simulation and turns Bullet's contact manifolds
// into begin and end hooks. PhysicsSystem drives it once per fixed step:
//   Step(dt): game-side transform moves go to the bodies, collected forces are applied, Bullet
//             steps once by exactly dt, body poses go back to the transforms, contacts are read;
//   DispatchContacts(): OnCollisionEnter/Exit and OnTriggerEnter/Exit to the behaviours on both
//             colliders' objects (and their bodies' objects), pair by pair in the order the
//             pairs began.
//
// Bullet objects are made lazily, at the next step or query after a component became active or
// changed; components only register and mark what changed, through the world's PhysicsRegistry
// face. Everything is single-threaded and deterministic: the same scene and inputs give the same
// poses on every run.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsRegistry.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

namespace detail {
struct PhysicsWorldImpl;
}

class Collider;
class GameObject;
class Joint;
class Rigidbody;

class PhysicsWorld final : public SceneSystem, public PhysicsRegistry {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the object's scene, made on first use.
    static PhysicsWorld& Of(const GameObject& object);

    Scene& scene() const { return _scene; }

    void Step(float dt);
    void DispatchContacts();
    // The last part of Step: reads Bullet's contact manifolds into the contact pairs. Reading
    // again without a step finds the same pairs and starts or ends none.
    void CollectContacts();

    // Bullet objects brought up to date with the components and with moved transforms. Steps and
    // queries do it themselves.
    void SyncTransforms();

    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, QueryTriggerInteraction triggers,
                 RaycastHit& hit);
    void RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                    QueryTriggerInteraction triggers, std::vector<RaycastHit>& hits);
    void OverlapSphere(Vector3 center, float radius, int layerMask, QueryTriggerInteraction triggers,
                       std::vector<Collider*>& out);
    void OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, int layerMask,
                    QueryTriggerInteraction triggers, std::vector<Collider*>& out);

    // Counts, for tests and measurements.
    int bodyCount() const;
    int constraintCount() const;
    // Solver rows the joints ask for in the next step.
    int solverRowCount() const;
    int contactPairCount() const;

    // PhysicsRegistry, for the components (Rigidbody, Collider, Joint): joining, leaving and changes.
    void AddBody(Rigidbody& body) override;
    void RemoveBody(Rigidbody& body) override;
    void BodySettingsChanged(Rigidbody& body) override;
    void FreezeChanged(Rigidbody& body) override;
    void AddCollider(Collider& collider) override;
    void RemoveCollider(Collider& collider) override;
    void ColliderChanged(Collider& collider) override;
    void MaterialChanged(Collider& collider) override;
    void FilterChanged(Collider& collider) override;
    void AddJoint(Joint& joint) override;
    void RemoveJoint(Joint& joint) override;
    void JointChanged(Joint& joint, bool rebuild) override;

private:
    Scene& _scene;
    std::unique_ptr<detail::PhysicsWorldImpl> _impl;
};

}  // namespace engine
