#pragma once
// ActiveRagdoll: keeps a physical body of jointed parts close to an animated pose. Every hinge
// below `body` (this object when unset) is driven towards its part's angle in the animator's
// current pose (the built pose without an animator, or for a part the pose does not name), as
// firmly as the mapping weight says: 1 holds the pose with the full drive, 0 lets the parts hang as
// a plain ragdoll, and weights between scale the drive down.
//
// Each hinge is driven by a servo on its motor alone: every physics step the motor asks for a turn
// speed that closes `responsiveness` of the remaining angle per second, with at most `strength` of
// torque. A motor is solved as a constraint, so it holds limbs against gravity where a spring stiff
// enough would be softened by the physics engine at its step; and one drive per hinge is one solver
// row, not two. The hinges are collected at start, so `body` must be set before; targets outside a
// hinge's limits are held at the limit.

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/HingeJoint.h"

namespace engine {

class ActiveRagdoll final : public Behaviour {
    ENGINE_COMPONENT(ActiveRagdoll)

    // The object whose jointed parts are driven. A body whose parts are not children of the part
    // carrying this component (siblings under one container, say) names the container here.
    Ref<GameObject> body;
    // Where the pose comes from.
    Ref<Animator> animator;
    // At mapping weight 1: the servo's torque limit and its rate (1/s), and the fastest turn it
    // asks for (degrees per second).
    float strength = 50;
    float responsiveness = 12;
    float maxSpeed = 720;

    float mappingWeight() const { return _mappingWeight; }
    void SetMappingWeight(float weight);
    // The hinges driven (collected at start).
    size_t jointCount() const { return _joints.size(); }

    void Start() override;
    void FixedUpdate() override;

private:
    struct Driven {
        Ref<HingeJoint> joint;
        std::string part;
        float target = 0;
    };
    void Retarget();
    void Drive();

    float _mappingWeight = 1;
    std::vector<Driven> _joints;
    bool _started = false;
    unsigned _appliedPose = 0;
};

}  // namespace engine
