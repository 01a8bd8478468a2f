#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/fighters/BodyType.h"
#include "game/fighters/Bone.h"
#include "game/fighters/FighterMotion.h"

class HumanoidHealthController;
class XRayMask;

// Whether a fighter is striking (the second after a launch or a bounce in which its contacts hurt
// the opponent) and for how long; takes the hits it receives and passes them on to the fighter's
// body and health.
class HumanoidHitController : public engine::Behaviour {
    ENGINE_COMPONENT(HumanoidHitController)

    static constexpr float kStrikeSeconds = 1.0f;

    void Awake() override;
    void Update() override;
    void OnDestroy() override { _hitSequance.Kill(); }

    void SetHitting(bool state);
    bool IsHitting() const { return _isHitting; }
    float HitTime() const { return _hitTime; }

    // A strike by the opponent on one of this fighter's parts.
    void GetHit(int magnitude, engine::Vector3 hitPosition, engine::Vector3 direction, BodyType bodyType,
                const Bone* bone);
    // An obstacle: fixed damage and a knock-back, never a stun.
    void GetHit(int value, engine::Vector3 hitPosition, engine::Vector3 direction, float jumpValue);

    engine::Ref<HumanoidHealthController> _humanoidHealthController;
    engine::Ref<FighterMotion> _humanoidController;
    engine::Ref<engine::GameObject> _bloodParticle;
    engine::Ref<XRayMask> _xRayMask;
    float _hitTime = 0;
    bool _isHitting = false;
    engine::Tween _hitSequance;

private:
    void SpawnHitParticle(engine::Vector3 hitPosition, const Bone* bone);
};
