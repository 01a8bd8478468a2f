/*
 * Steers hinge joints towards an animator's pose with their motors. Start collects the joints,
 * Retarget turns the pose into one target angle per joint, and Drive sets motor speeds from the
 * remaining error on every physics step.
 */
#include "engine/packages/ActiveRagdoll.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

namespace engine {

void ActiveRagdoll::Start() {
    _joints.clear();
    const GameObject* root = body ? body.Get() : &gameObject();
    for (HingeJoint* joint : root->GetComponentsInChildren<HingeJoint>(true))
        _joints.push_back({joint, joint->gameObject().GetName()});
    // Until this is set, SetMappingWeight only stores the weight.
    _started = true;
    Retarget();
}

void ActiveRagdoll::SetMappingWeight(float weight) {
    weight = Mathf::Clamp01(weight);
    if (weight == _mappingWeight) return;
    _mappingWeight = weight;
    if (_started) Retarget();
}

void ActiveRagdoll::FixedUpdate() {
    const Animator* source = animator.Get();
    if (source && source->poseVersion() != _appliedPose) Retarget();
    Drive();
}

// The targets follow the pose; they change only when it does.
void ActiveRagdoll::Retarget() {
    // Stands in when there is no animator.
    static const Pose built;
    const Animator* source = animator.Get();
    const Pose& pose = source ? source->currentPose() : built;
    if (source) _appliedPose = source->poseVersion();
    for (Driven& driven : _joints) {
        HingeJoint* joint = driven.joint.Get();
        if (!joint) continue;
        float target = pose.Angle(driven.part);
        if (joint->useLimits()) {
            const JointLimits limits = joint->limits();
            // The limits may come in either order, so they are sorted before clamping.
            target = Mathf::Clamp(target, std::min(limits.min, limits.max), std::max(limits.min, limits.max));
        }
        driven.target = target;
    }
}

// The servo reads each hinge's angle, so it runs every physics step.
void ActiveRagdoll::Drive() {
    const bool on = _mappingWeight > 0 && strength > 0;
    for (Driven& driven : _joints) {
        HingeJoint* joint = driven.joint.Get();
        if (!joint) continue;
        // A hinge that is not driven has its motor switched off, so it swings freely.
        if (!on || !joint->IsBuilt()) {
            if (joint->useMotor()) joint->SetUseMotor(false);
            continue;
        }
        // Speed is proportional to the error: with responsiveness 10, target 30 and angle 10 it is
        // 200, cut to 150 if maxSpeed is 150.
        const float speed = Mathf::Clamp(responsiveness * (driven.target - joint->angle()), -maxSpeed, maxSpeed);
        joint->SetUseMotor(true);
        joint->SetMotor({speed, strength * _mappingWeight});
    }
}

}  // namespace engine
