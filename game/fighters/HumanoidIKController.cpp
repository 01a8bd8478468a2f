/*
 * Joins the hands to two target bodies for a brief pose. While inactive, Update keeps the targets
 * on the hands, so a pose starts from where the hands are. SetIK moves the targets and adds the
 * joints, and a timer calls RemoveIK, which destroys them and lets the targets follow again.
 */
#include "game/fighters/HumanoidIKController.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

void HumanoidIKController::Update() {
    if (_ikIsActive) return;
    if (_rightHand && _rightHandTarget) _rightHandTarget->transform().SetPosition(_rightHand->position());
    if (_leftHand && _leftHandTarget) _leftHandTarget->transform().SetPosition(_leftHand->position());
}

engine::ConfigurableJoint* HumanoidIKController::Pin(engine::Transform* hand, engine::Rigidbody* target) {
    if (!hand || !target) return nullptr;
    auto& joint = hand->gameObject().AddComponent<engine::ConfigurableJoint>();
    joint.xMotion = joint.yMotion = joint.zMotion = engine::ConfigurableJointMotion::Locked;
    joint.SetConnectedBody(target);
    // With automatic set-up off, the zero anchor holds the hand at the target's own origin instead
    // of keeping their present offset.
    joint.SetAutoConfigureConnectedAnchor(false);
    joint.SetConnectedAnchor(engine::Vector3::zero());
    joint.ApplySettings();
    return &joint;
}

void HumanoidIKController::SetIK() {
    _ikIsActive = true;
    if (_rightHandTarget) engine::Tweens::LocalMove(_rightHandTarget->transform(), {-1.2f, 2, 0}, 0.3f);
    if (_leftHandTarget)
        _moveTween = engine::Tweens::LocalMove(_leftHandTarget->transform(), {1.2f, 2, 0}, 0.3f);
    _jointRight = Pin(_rightHand.Get(), _rightHandTarget.Get());
    _jointLeft = Pin(_leftHand.Get(), _leftHandTarget.Get());
    engine::Ref<HumanoidIKController> self(this);
    _tween.Kill();
    // The reach takes 0.3 s, so the pose is held for about 0.35 s before release.
    _tween = engine::Tween::DelayedCall(0.65f, [self] {
                 if (self) self->RemoveIK();
             }).SetTarget(this);
}

void HumanoidIKController::RemoveIK() {
    _ikIsActive = false;
    _tween.Kill();
    _moveTween.Kill();
    if (_jointRight) engine::Destroy(_jointRight.Get());
    if (_jointLeft) engine::Destroy(_jointLeft.Get());
    // Cleared references leave a repeated call, such as the one from OnDestroy, with no joint to
    // destroy.
    _jointRight = nullptr;
    _jointLeft = nullptr;
}
