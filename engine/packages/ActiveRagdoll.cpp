#include "engine/packages/ActiveRagdoll.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

namespace engine {

void ActiveRagdoll::Start() {
    _joints.clear();
    for (HingeJoint* joint : GetComponentsInChildren<HingeJoint>(true)) _joints.emplace_back(joint);
    Apply();
}

void ActiveRagdoll::SetMappingWeight(float weight) {
    weight = Mathf::Clamp01(weight);
    if (weight == _mappingWeight && !_joints.empty()) return;
    _mappingWeight = weight;
    Apply();
}

void ActiveRagdoll::Apply() {
    for (auto& ref : _joints) {
        HingeJoint* joint = ref.Get();
        if (!joint) continue;
        joint->SetUseSpring(_mappingWeight > 0);
        joint->SetSpring({stiffness * _mappingWeight, damping * _mappingWeight, 0});
    }
}

}  // namespace engine
