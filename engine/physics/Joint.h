#pragma once
// Joint: ties the Rigidbody on its own object to `connectedBody` (or to a fixed point of the world
// when that is null). The joint frame sits at `anchor` (local to this object) with its x axis
// along `axis` and its y axis along the secondary axis; the rotation the two bodies have when the
// joint is built counts as the joint's zero.
//
// The constraint is built lazily, once both bodies are in the simulation, and removed when the
// joint is disabled or destroyed (which is how a joint is broken) or either body leaves. A joint
// whose connected body was destroyed stays broken. Connected bodies do not collide with each
// other unless `enableCollision` is set.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"

class btGeneric6DofSpring2Constraint;

namespace engine {

class PhysicsRegistry;
class PhysicsWorld;
namespace detail {
struct PhysicsWorldImpl;
}

// What a joint asks of each axis of its frame; angles in radians. Locked is lower = upper = 0;
// free is lower > upper.
struct JointAxisRange {
    float lower = 0;
    float upper = 0;
    static JointAxisRange Locked() { return {0, 0}; }
    static JointAxisRange Free() { return {1, -1}; }
};

struct JointDescription {
    JointAxisRange linear[3];
    JointAxisRange angular[3];
    // Drive and spring about the frame's x axis (the hinge axis).
    bool motor = false;
    float motorTargetVelocity = 0;  // radians per second
    float motorMaxForce = 0;
    bool spring = false;
    float springStiffness = 0;
    float springDamping = 0;
    float springTarget = 0;  // radians
};

class Joint : public Behaviour {
public:
    ~Joint() override;

    Rigidbody* connectedBody() const { return _connectedBody.Get(); }
    void SetConnectedBody(Rigidbody* body);
    Vector3 anchor() const { return _anchor; }
    void SetAnchor(Vector3 local);
    Vector3 axis() const { return _axis; }
    void SetAxis(Vector3 local);
    // When on (the default), the connected anchor is placed where the anchor is when the joint is
    // built; when off, `connectedAnchor` is used as given: local to the connected body's object,
    // or a world point without a connected body.
    bool autoConfigureConnectedAnchor() const { return _autoConfigure; }
    void SetAutoConfigureConnectedAnchor(bool automatic);
    Vector3 connectedAnchor() const { return _connectedAnchor; }
    void SetConnectedAnchor(Vector3 anchor);
    bool enableCollision() const { return _enableCollision; }
    void SetEnableCollision(bool enable);

    // True while the constraint is in the simulation.
    bool IsBuilt() const { return _constraint != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    Joint() = default;
    // A copy carries the authored settings only.
    Joint(const Joint& other);

    virtual JointDescription Describe() const = 0;
    virtual Vector3 SecondaryAxis() const;
    // Limits, motors or springs changed: the world applies them before the next step.
    void SettingsChanged();
    // The frame or the bodies changed: the world rebuilds the constraint.
    void FrameChanged();
    btGeneric6DofSpring2Constraint* Constraint() const { return _constraint; }

private:
    friend class PhysicsWorld;
    friend struct detail::PhysicsWorldImpl;
    Ref<Rigidbody> _connectedBody;
    bool _hadConnectedBody = false;
    Vector3 _anchor;
    Vector3 _axis{1, 0, 0};
    bool _autoConfigure = true;
    Vector3 _connectedAnchor;
    bool _enableCollision = false;

    // Runtime, owned by the physics world; never copied.
    PhysicsRegistry* _world = nullptr;
    btGeneric6DofSpring2Constraint* _constraint = nullptr;
    Rigidbody* _builtBody = nullptr;
    Rigidbody* _builtConnected = nullptr;
    bool _needsBuild = false;
    bool _needsSettings = false;
};

}  // namespace engine
