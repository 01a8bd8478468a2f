#pragma once
// PhysicsRegistry: the physics world of a scene as its components (Rigidbody, Collider, Joint)
// need it, so that a component needs nothing else of the world: joining, leaving and telling what
// changed. The components mark changes only; the world builds Bullet objects from them lazily.
// PhysicsWorld is the registry (its source defines Of).

namespace engine {

class Collider;
class GameObject;
class Joint;
class Rigidbody;

class PhysicsRegistry {
public:
    virtual ~PhysicsRegistry() = default;

    // The registry of the object's scene (of the active scene while it has none), made on first use.
    static PhysicsRegistry& Of(const GameObject& object);

    virtual void AddBody(Rigidbody& body) = 0;
    virtual void RemoveBody(Rigidbody& body) = 0;
    virtual void BodySettingsChanged(Rigidbody& body) = 0;  // kinematic, gravity, mass, continuous, sleeping
    virtual void FreezeChanged(Rigidbody& body) = 0;        // applied at once
    virtual void AddCollider(Collider& collider) = 0;
    virtual void RemoveCollider(Collider& collider) = 0;
    virtual void ColliderChanged(Collider& collider) = 0;  // shape or trigger flag
    virtual void MaterialChanged(Collider& collider) = 0;
    virtual void FilterChanged(Collider& collider) = 0;  // ignored pairs
    virtual void AddJoint(Joint& joint) = 0;
    virtual void RemoveJoint(Joint& joint) = 0;
    virtual void JointChanged(Joint& joint, bool rebuild) = 0;
};

}  // namespace engine
