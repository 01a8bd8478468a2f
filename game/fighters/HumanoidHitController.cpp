/*
 * Keeps the window in which a fighter counts as striking and passes the hits it receives to its
 * other components. SetHitting opens or closes the window, and Update measures it. Both GetHit
 * overloads take the same path: sound, effect with its shock wave, knock-back through
 * FighterMotion, then damage through the health controller. A strike by the opponent is also
 * announced through GameManager.
 */
#include "game/fighters/HumanoidHitController.h"

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "game/fighters/HumanoidHealthController.h"
#include "game/fighters/XRayMask.h"
#include "game/flow/GameManager.h"
#include "game/sound/SoundManager.h"

namespace {
// Knock-back divisor of a strike (the obstacle passes its own).
constexpr float kStrikeJumpDivisor = 8;
constexpr float kHitEffectLifetime = 3;
}  // namespace

// References set beforehand win; only empty ones are looked up on this object. Either may still be
// null afterwards, hence the checks at each use.
void HumanoidHitController::Awake() {
    if (!_humanoidHealthController) _humanoidHealthController = GetComponent<HumanoidHealthController>();
    if (!_humanoidController) _humanoidController = GetComponent<FighterMotion>();
}

void HumanoidHitController::Update() {
    if (_isHitting) _hitTime += engine::Time::deltaTime();
}

// Passing true during a strike kills the old timer and grants a full new second. If a strike is
// ended from outside after 0.4 s, `_hitTime` stays at 0.4, and the next full strike runs it up to
// about 1.4 before the timer zeroes it.
void HumanoidHitController::SetHitting(bool state) {
    _isHitting = state;
    _hitSequance.Kill();
    if (!state) return;
    // Only this timer clears the striking time: a strike cut short by a landing or by aiming keeps
    // what it had, and the next one adds to it.
    engine::Ref<HumanoidHitController> self(this);
    _hitSequance = engine::Tween::DelayedCall(kStrikeSeconds, [self] {
                       if (!self) return;
                       self->SetHitting(false);
                       self->_hitTime = 0;
                   }).SetTarget(this);
}

void HumanoidHitController::GetHit(int magnitude, engine::Vector3 hitPosition, engine::Vector3 direction,
                                   BodyType bodyType, const Bone* bone) {
    SoundManager::PlayHit(magnitude, bodyType);
    SpawnHitParticle(hitPosition, bone);
    const bool isPlayer = _humanoidHealthController && _humanoidHealthController->IsPlayer();
    if (_humanoidController) _humanoidController->GetHit(direction, kStrikeJumpDivisor, bodyType, isPlayer);
    if (_humanoidHealthController) _humanoidHealthController->SetHealth(magnitude, transform(), bodyType);
    // Uses the same formula as SetHealth, so listeners get the damage capped to 1..5 and not the
    // raw magnitude.
    if (GameManager* gm = GameManager::Instance())
        gm->StrikeLandedEvent().Raise(HumanoidHealthController::StrikeDamage(magnitude, bodyType), bodyType);
}

void HumanoidHitController::GetHit(int value, engine::Vector3 hitPosition, engine::Vector3 direction,
                                   float jumpValue) {
    // An obstacle's knock is heard as the weakest body hit.
    SoundManager::PlayHit(SoundManager::kWeakestHit, BodyType::Spine);
    SpawnHitParticle(hitPosition, nullptr);
    // Passing false for the player flag and Spine for the part makes the knock the same whichever
    // fighter ran into the obstacle.
    if (_humanoidController) _humanoidController->GetHit(direction, jumpValue, BodyType::Spine, false);
    if (_humanoidHealthController) _humanoidHealthController->SetHealth(value, transform());
}

void HumanoidHitController::SpawnHitParticle(engine::Vector3 hitPosition, const Bone* bone) {
    // Obstacle hits pass no bone, so they leave the X-ray mask alone.
    if (bone && _xRayMask) _xRayMask->EnableMask(*bone);
    engine::GameObject* effect = nullptr;
    if (_bloodParticle)
        effect = &engine::Reuse(*_bloodParticle, hitPosition, _bloodParticle->transform().rotation());
    // Comes before the early return, so the shock wave is raised even for a fighter without a
    // blood effect.
    if (GameManager* gm = GameManager::Instance()) gm->GeneratedShokwave(hitPosition);
    if (!effect) return;
    // The player's hits show in blue; a reused effect keeps its last colour, so both are set.
    const bool player = _humanoidHealthController && _humanoidHealthController->IsPlayer();
    auto colour = [player](engine::GameObject& copy, const engine::GameObject& original) {
        auto* ps = copy.GetComponent<engine::ParticleSystem>();
        const auto* authored = original.GetComponent<engine::ParticleSystem>();
        if (ps && authored) ps->startColor = player ? engine::Color(0.4f, 0.5f, 0.8f, 1) : authored->startColor;
    };
    colour(*effect, *_bloodParticle);
    // Only the first child is tinted along with the root; both copy and original need one, since
    // the authored colour is read from the original's child.
    if (effect->transform().childCount() > 0 && _bloodParticle->transform().childCount() > 0)
        colour(effect->transform().GetChild(0).gameObject(), _bloodParticle->transform().GetChild(0).gameObject());
    engine::Destroy(effect, kHitEffectLifetime);
}
