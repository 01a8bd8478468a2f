/*
 * Declares a component that swaps between targets following the hands and hands jointed to the
 * targets, with _ikIsActive choosing the direction.
 */
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"

// Pins both hands to moving targets for a short reaching pose (for scene bindings).
class HumanoidIKController : public engine::Behaviour {
    ENGINE_COMPONENT(HumanoidIKController)

    void Update() override;
    // The joints sit on the hand objects, not on this one, so they are removed explicitly.
    void OnDestroy() override { RemoveIK(); }

    // Ends by itself after a delay; RemoveIK ends it sooner.
    void SetIK();
    void RemoveIK();
    bool IsActive() const { return _ikIsActive; }

    engine::Ref<engine::Transform> _rightHand, _rightHandBody, _leftHand, _leftHandBody;
    engine::Ref<engine::Rigidbody> _leftHandTarget, _rightHandTarget;
    engine::Ref<engine::ConfigurableJoint> _jointRight, _jointLeft;
    engine::Tween _tween, _moveTween;
    bool _ikIsActive = false;

private:
    // Returns null when the hand or the target is unset, which leaves that side unpinned.
    static engine::ConfigurableJoint* Pin(engine::Transform* hand, engine::Rigidbody* target);
};
