#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/packages/ActiveRagdoll.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/tween/Tween.h"
#include "game/fighters/BodyType.h"
#include "game/fighters/FighterMotion.h"
#include "game/fighters/HumanoidHealthController.h"
#include "game/fighters/HumanoidHitController.h"

class HumanoidAnimationController;
class HumanoidIKController;
class HumanoidTrail;

// The common base of the two fighters. The root carries one physics body, launched by a force
// ("throw"), knocked back ("jump"), braked while aiming, damped while striking, set upright on
// landing, stunned by head hits; it shows the crown when it wins. Motion stays in the x/y plane.
class HumanoidController : public FighterMotion {
    ENGINE_COMPONENT(HumanoidController)

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    virtual void Throw() { ThrowAction(); }
    virtual void Throw(engine::Vector3 /*direction*/) { ThrowAction(); }
    // Knock-back by direction × throw force / divide; the direction is not normalised.
    virtual void Jump(engine::Vector3 direction, float divide);
    virtual void Shokwave(engine::Vector3 enemyPosition);
    virtual void RotateToDirection(float /*rotateSpeed*/) {}
    virtual void RotateToDirection(engine::Vector3 /*direction*/, float /*rotateSpeed*/) {}
    virtual void Hited();
    virtual void Alive() {}
    virtual void Win();

    void GetHit(engine::Vector3 direction, float jumpValue, BodyType bodyType, bool isPlayer) override;
    void FallImpact();
    void Dead();
    void ChangeMappingWeight(float weight);
    void LerpVelocity();
    void SetVelocityDivideValue(float value) { _velocityDivideValue = value; }
    void ResetVelocity();
    void ResetAngularVelocity();
    void SetGrounded(bool state) {
        _isGrounded = state;
        _isFalling = !state;
    }
    bool IsGrounded() const override { return _isGrounded; }
    bool IsStriking() const override { return _humanoidHitController && _humanoidHitController->IsHitting(); }
    void Land() override;
    bool IsFalling() const { return _isFalling; }
    bool IsStuned() const { return _isStuned; }
    engine::Rigidbody* Rigidbody() const { return _rigidbody.Get(); }
    float RotateSpeed() const { return _rotateSpeed; }
    HumanoidHitController* HitController() const { return _humanoidHitController.Get(); }
    HumanoidHealthController* HealthController() const { return _humanoidHealthController.Get(); }

    engine::Ref<HumanoidIKController> _humanoidIKController;
    engine::Ref<HumanoidAnimationController> _humanoidAnimationController;
    engine::Ref<HumanoidHitController> _humanoidHitController;
    engine::Ref<HumanoidHealthController> _humanoidHealthController;
    engine::Ref<HumanoidTrail> _humanoidTrail;
    engine::Ref<engine::ActiveRagdoll> _activeRagdoll;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::ForceMode _forceMode = engine::ForceMode::Force;
    float _throwForce = 40000;
    float _rotateSpeed = 0.5f;
    float _throwRotateSpeed = 0.3f;
    float _stuneTime = 1.5f;
    bool _isGrounded = false;
    bool _isFalling = false;
    engine::Ref<engine::GameObject> _stunedParticle;
    engine::Ref<engine::GameObject> _crownObject;
    engine::MaterialPtr _bodyMaterial;
    engine::MaterialPtr _glovesMaterial;
    engine::Tween _stunedParticleTween;
    engine::Tween _mappingWeightTween;
    engine::Tween _timeScaleTween;
    // The running turn: a new one replaces it instead of fighting it for the rotation.
    engine::Tween _rotateTween;
    float _velocityDivideValue = 2;
    bool _isStuned = false;
    // A standing fighter's hips are held only by its feet's friction: left to itself the active
    // ragdoll tips over after a few seconds of standing still. Where a fighter is meant to wait
    // that long (the tutorial's, while a new player takes their time), it is held upright.
    bool _holdUprightWhileStanding = false;

protected:
    // The common part of every launch.
    void ThrowAction();
    // Braking while aiming, once per frame: the fighter hangs almost still.
    void TimeScale();
    void SetColor();
    bool IsPlayer() const;

private:
    // With `_holdUprightWhileStanding`, while it stands (grounded, neither stunned nor beaten)
    // its rotation about z stays frozen; a launch, a knock-back off the ground or a stun frees it,
    // unless the landing's own one-second freeze is still running.
    void HoldUprightWhileStanding();

    engine::SubscriptionId _deadSub = 0;
    bool _heldUpright = false;
};
