#pragma once
// ActiveRagdoll: keeps a physical body of jointed parts close to its authored pose. Every hinge
// below its object is sprung towards the angle it was built at (the pose), with a stiffness that
// follows the mapping weight: 1 holds the pose as firmly as `stiffness` allows, 0 lets the parts
// hang as a plain ragdoll. Settings take effect at the next physics step.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

class ActiveRagdoll final : public Behaviour {
    ENGINE_COMPONENT(ActiveRagdoll)

    float mappingWeight() const { return _mappingWeight; }
    void SetMappingWeight(float weight);

    // Spring and damper at mapping weight 1 (per hinge, scaled by the part's own setting).
    float stiffness = 2500;
    float damping = 60;

    void Start() override;

private:
    void Apply();

    float _mappingWeight = 1;
    std::vector<Ref<HingeJoint>> _joints;
};

}  // namespace engine
