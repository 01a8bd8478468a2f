/*
 * Moves a fighter through its rigidbody and keeps the timed states that follow. ThrowAction opens
 * a strike, FixedUpdate slows it while the hit controller reports hitting, and Update feeds the
 * animation controller, which calls Land to end it. GetHit pushes the fighter and, on a head hit,
 * stuns it until a delayed call ends the stun. The landing pause and the standing hold both use
 * the Z rotation freeze, so _heldUpright records when the hold was the one that set it.
 */
#include "game/fighters/HumanoidController.h"

#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/fighters/HumanoidAnimationController.h"
#include "game/fighters/HumanoidHealthController.h"
#include "game/fighters/HumanoidHitController.h"
#include "game/fighters/HumanoidTrail.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIController.h"
#include "game/sound/SoundManager.h"

namespace {
using engine::RigidbodyConstraints;

// Deceleration while striking, in units per second squared.
constexpr float kStrikeDeceleration = 5;
constexpr float kAimBrakeDivisor = 1.5f;
constexpr float kShockwaveDivisor = 4;
constexpr float kLandingFreezeSeconds = 1;
constexpr float kSlowMotionScale = 0.2f;
constexpr float kSlowMotionIn = 0.2f;
// Normal play runs at 0.9 of real time, so the return from slow motion ends there and not at 1.
constexpr float kPlayTimeScale = 0.9f;
constexpr float kSlowMotionOut = 1.0f;

// Without a game manager this is false, so delayed calls that ask it do not resume anything.
bool GameStarted() {
    GameManager* gm = GameManager::Instance();
    return gm && gm->IsGameStarted();
}
}  // namespace

void HumanoidController::Awake() {
    // Parts assigned beforehand are kept; the lookups fill only the gaps.
    if (!_rigidbody) _rigidbody = GetComponent<engine::Rigidbody>();
    if (!_humanoidHitController) _humanoidHitController = GetComponent<HumanoidHitController>();
    if (!_humanoidHealthController) _humanoidHealthController = GetComponent<HumanoidHealthController>();
    if (!_activeRagdoll) _activeRagdoll = GetComponent<engine::ActiveRagdoll>();
    if (!_humanoidAnimationController)
        _humanoidAnimationController = GetComponent<HumanoidAnimationController>();
    if (!_humanoidTrail) _humanoidTrail = GetComponent<HumanoidTrail>();
}

void HumanoidController::Start() {
    // A fighter that starts in the air counts as falling, so its first touch of the ground is
    // handled as a landing.
    _isFalling = !_isGrounded;
    // Relies on the health controller found in Awake, because IsPlayer asks it. Without one the
    // fighter gets the enemy's colours.
    SetColor();
    if (HumanoidHealthController* health = _humanoidHealthController.Get()) {
        engine::Ref<HumanoidController> self(this);
        _deadSub = health->Dead.Subscribe([self] {
            if (self) self->Dead();
        });
    }
}

void HumanoidController::OnDestroy() {
    if (HumanoidHealthController* health = _humanoidHealthController.Get())
        health->Dead.Unsubscribe(_deadSub);
    _stunedParticleTween.Kill();
    _mappingWeightTween.Kill();
    _timeScaleTween.Kill();
    _rotateTween.Kill();
}

void HumanoidController::Update() {
    if (HumanoidAnimationController* animation = _humanoidAnimationController.Get()) {
        // Falling goes first: if both states are set, Grounded then finds the falling flag and
        // lands the fighter in the same frame.
        if (_isFalling) animation->Falling();
        if (_isGrounded) animation->Grounded();
    }
    // A pending return from slow motion does not start once the level is over.
    if (!GameStarted()) _timeScaleTween.Kill();
}

void HumanoidController::FixedUpdate() {
    if (_humanoidHitController && _humanoidHitController->IsHitting()) LerpVelocity();
    HoldUprightWhileStanding();
}

// Freezes Z rotation while the fighter stands and gives it back when it is thrown, stunned or
// dead. A freeze that is already there is not claimed, so the hold does not later remove one that
// belongs to the body's own settings or to a landing.
void HumanoidController::HoldUprightWhileStanding() {
    engine::Rigidbody* body = _rigidbody.Get();
    if (!_holdUprightWhileStanding || !body || body->isKinematic()) return;
    const bool alive = !_humanoidHealthController || _humanoidHealthController->GetHealth() > 0;
    const bool standing = _isGrounded && !_isStuned && alive;
    const RigidbodyConstraints constraints = body->constraints();
    const bool frozen = (constraints & RigidbodyConstraints::FreezeRotationZ) != RigidbodyConstraints::None;
    if (standing && !frozen) {
        body->SetConstraints(constraints | RigidbodyConstraints::FreezeRotationZ);
        _heldUpright = true;
    } else if (!standing && _heldUpright) {
        _heldUpright = false;
        // While a landing's delayed call is pending, that call restores the constraints itself, so
        // here only the claim is dropped.
        if (!_mappingWeightTween.IsActive())
            body->SetConstraints(constraints & ~RigidbodyConstraints::FreezeRotationZ);
    }
}

bool HumanoidController::IsPlayer() const {
    return _humanoidHealthController && _humanoidHealthController->IsPlayer();
}

// Brakes a strike evenly instead of dividing the speed at once. With a divisor of 2 and a 0.02 s
// step, a speed of 10 heads for 5 but loses only 5 × 0.02 = 0.1, giving 9.9. Near rest the target
// is closer than that step, so the speed is simply divided.
void HumanoidController::LerpVelocity() {
    engine::Rigidbody* body = _rigidbody.Get();
    if (!body) return;
    const engine::Vector3 v = body->velocity();
    body->SetVelocity(engine::Vector3::MoveTowards(v, v / _velocityDivideValue,
                                                   kStrikeDeceleration * engine::Time::fixedDeltaTime()));
}

void HumanoidController::ThrowAction() {
    _isGrounded = false;
    _isFalling = true;
    engine::Rigidbody* body = _rigidbody.Get();
    // Must come before the resets, since ResetAngularVelocity skips a kinematic body.
    if (body && body->isKinematic()) body->SetKinematic(false);
    ResetVelocity();
    ResetAngularVelocity();
    // A landing less than a second old still has its restore pending; left alive, it would write
    // old constraints onto the fighter in flight.
    _mappingWeightTween.Kill();
    ChangeMappingWeight(1);
    if (body) body->SetConstraints(body->constraints() & ~RigidbodyConstraints::FreezeRotationZ);
    if (_humanoidHitController) _humanoidHitController->SetHitting(true);
}

// Old motion is cleared first, so the push does not depend on how the fighter was moving. The
// direction is not normalised: its length scales the force, and a larger divisor weakens it.
void HumanoidController::Jump(engine::Vector3 direction, float divide) {
    ResetVelocity();
    ResetAngularVelocity();
    if (engine::Rigidbody* body = _rigidbody.Get())
        body->AddForce(direction * (_throwForce / divide), _forceMode);
}

void HumanoidController::Shokwave(engine::Vector3 enemyPosition) {
    Jump(transform().position() - enemyPosition, kShockwaveDivisor);
}

// Brakes for aiming and ends any strike: a speed of 15 becomes 10. Each call divides again, so
// repeated calls keep slowing the body.
void HumanoidController::TimeScale() {
    engine::Rigidbody* body = _rigidbody.Get();
    if (body && !body->isKinematic()) body->SetVelocity(body->velocity() / kAimBrakeDivisor);
    ResetAngularVelocity();
    if (_humanoidHitController) _humanoidHitController->SetHitting(false);
}

void HumanoidController::ResetVelocity() {
    if (engine::Rigidbody* body = _rigidbody.Get()) body->SetVelocity(engine::Vector3::zero());
}

void HumanoidController::ResetAngularVelocity() {
    engine::Rigidbody* body = _rigidbody.Get();
    if (body && !body->isKinematic()) body->SetAngularVelocity(engine::Vector3::zero());
}

void HumanoidController::GetHit(engine::Vector3 direction, float jumpValue, BodyType bodyType,
                                bool isPlayer) {
    Jump(direction, jumpValue);
    // Body hits end with the knock-back. A head hit during a stun also stops here, so it neither
    // extends the stun nor repeats the slow motion.
    if (bodyType != BodyType::Head || _isStuned) return;

    if (!isPlayer) {
        // The player struck the enemy's head: praise and a short slow motion.
        if (UIController* ui = UIController::Instance()) ui->ShowFeedback();
        // Drops the return left by an earlier head hit, which would otherwise speed time up during
        // the new slow-down.
        _timeScaleTween.Kill();
        engine::Tweens::TimeScale(kSlowMotionScale, kSlowMotionIn);
        // The return waits for play: a level rebuilt meanwhile starts at its own pace.
        _timeScaleTween = engine::Tween::DelayedCall(kSlowMotionIn, [] {
                              if (GameStarted()) engine::Tweens::TimeScale(kPlayTimeScale, kSlowMotionOut);
                          }).SetTarget(this);
    }
    _isStuned = true;
    SoundManager::PlayStun();
    Hited();
    if (_stunedParticle) _stunedParticle->SetActive(true);
    _stunedParticleTween.Kill();
    engine::Ref<HumanoidController> self(this);
    // The flag and the particle are reset even when the level is over; only Alive, which puts the
    // fighter back into action, needs a running game.
    _stunedParticleTween = engine::Tween::DelayedCall(_stuneTime, [self] {
                               if (!self) return;
                               self->_isStuned = false;
                               if (GameStarted()) self->Alive();
                               if (self->_stunedParticle) self->_stunedParticle->SetActive(false);
                           }).SetTarget(this);
}

void HumanoidController::Hited() {
    if (engine::Rigidbody* body = _rigidbody.Get()) body->SetKinematic(false);
}

void HumanoidController::Land() { FallImpact(); }

void HumanoidController::FallImpact() {
    // Set upright before the freeze below, which holds whatever angle the body has at that moment.
    transform().SetRotation(engine::Quaternion::identity());
    if (_humanoidHitController) _humanoidHitController->SetHitting(false);
    engine::Rigidbody* body = _rigidbody.Get();
    // What the landing gives back after its second is the body's own setting, not the standing hold.
    RigidbodyConstraints remembered = body ? body->constraints() : RigidbodyConstraints::None;
    if (_heldUpright) remembered &= ~RigidbodyConstraints::FreezeRotationZ;
    if (body) body->SetConstraints(remembered | RigidbodyConstraints::FreezeRotationZ);
    ResetVelocity();
    ResetAngularVelocity();
    // A new landing replaces the pending restore, so the full second counts from the latest one.
    _mappingWeightTween.Kill();
    engine::Ref<HumanoidController> self(this);
    // The remembered constraints travel by value in the lambda. If the fighter is still standing
    // when they return, the next fixed step applies the standing hold again.
    _mappingWeightTween = engine::Tween::DelayedCall(kLandingFreezeSeconds, [self, remembered] {
                              if (!self) return;
                              if (engine::Rigidbody* b = self->_rigidbody.Get())
                                  b->SetConstraints(remembered);
                              self->ChangeMappingWeight(1);
                          }).SetTarget(this);
}

void HumanoidController::ChangeMappingWeight(float weight) {
    if (_activeRagdoll) _activeRagdoll->SetMappingWeight(weight);
}

void HumanoidController::Win() {
    if (_crownObject) _crownObject->SetActive(true);
}

namespace {
const engine::Color kPlayerBody{0, 0.47f, 0.75f, 1}, kPlayerOutline{0, 0.235f, 0.75f, 1};
const engine::Color kEnemyBody{0.82f, 0.29f, 0.31f, 1}, kEnemyOutline{0.6f, 0.17f, 0.18f, 1};
const engine::Color kDeadBody{0.5f, 0.5f, 0.5f, 1}, kDeadOutline{0.35f, 0.35f, 0.35f, 1};
constexpr float kDeadFadeSeconds = 1;

// Fades one colour property from its current value. The weak pointer keeps the tween from
// prolonging the material's life, and using the material as the tween's target lets SetColor stop
// the fade.
void FadeColor(const engine::MaterialPtr& material, const char* property, engine::Color to) {
    if (!material) return;
    std::weak_ptr<engine::Material> weak = material;
    engine::Tween::To(
        [weak, property] {
            auto m = weak.lock();
            return m ? m->GetColor(property) : engine::Color();
        },
        [weak, property](engine::Color c) {
            if (auto m = weak.lock()) m->SetColor(property, c);
        },
        to, kDeadFadeSeconds)
        .SetTarget(material.get());
}
}  // namespace

// Fades the same three properties that SetColor writes, so colouring a new fighter undoes all of
// the greying.
void HumanoidController::Dead() {
    FadeColor(_bodyMaterial, engine::Material::kColor, kDeadBody);
    FadeColor(_bodyMaterial, engine::Material::kOutlineColor, kDeadOutline);
    FadeColor(_glovesMaterial, engine::Material::kOutlineColor, kDeadOutline);
}

void HumanoidController::SetColor() {
    // The materials are shared with the fighter this one replaces when a level is built again,
    // which may still be greying them: its fade would undo these colours.
    for (const engine::MaterialPtr& material : {_bodyMaterial, _glovesMaterial})
        if (material) engine::Tween::Kill(material.get());
    const bool player = IsPlayer();
    if (_bodyMaterial) {
        _bodyMaterial->SetColor(engine::Material::kColor, player ? kPlayerBody : kEnemyBody);
        _bodyMaterial->SetColor(engine::Material::kOutlineColor, player ? kPlayerOutline : kEnemyOutline);
    }
    if (_glovesMaterial)
        _glovesMaterial->SetColor(engine::Material::kOutlineColor, player ? kPlayerOutline : kEnemyOutline);
}
