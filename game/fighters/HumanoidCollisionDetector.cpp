#include "game/fighters/HumanoidCollisionDetector.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/fighters/HumanoidBodyCollisionDetector.h"
#include "game/fighters/HumanoidController.h"
#include "game/fighters/HumanoidHitController.h"
#include "game/fighters/Trampoline.h"
#include "game/sound/SoundManager.h"

namespace {
constexpr float kDustLifetime = 3;
constexpr float kTrampolineDivisor = 2;
constexpr int kObstacleDamage = 2;
constexpr float kObstacleDivisor = 7;
constexpr size_t kGroundsAtOnce = 8;
// How far past a face's edge the hips may be and still stand on it: half the hips' width.
constexpr float kEdgeAllowance = 0.45f;
// Faster than this upwards, relative to the ground, the fighter is passing by, not arriving.
constexpr float kRisingSpeed = 1;
// Off boxes, the way from the ground's nearest point to the hips must be this close to straight up.
constexpr float kMinUpCosine = 0.9f;
}  // namespace

void HumanoidCollisionDetector::Awake() {
    if (!_humanoidController) _humanoidController = GetComponent<HumanoidController>();
    if (!_humanoidHitController) _humanoidHitController = GetComponent<HumanoidHitController>();
    // Room for the ground pieces the fighter can be inside at once, so that touching them in play
    // allocates nothing.
    _grounds.reserve(kGroundsAtOnce);
}

void HumanoidCollisionDetector::Start() {
    for (auto& body : _bodies)
        if (body) body->MyHitController = _humanoidHitController;
}

void HumanoidCollisionDetector::CheckHit() {
    if (!_canCheck) return;
    HumanoidHitController* hit = _humanoidHitController.Get();
    // Only a striking fighter hurts; most frames it is not, and then no part needs looking at.
    if (!hit || !hit->IsHitting()) return;
    for (auto& ref : _bodies) {
        HumanoidBodyCollisionDetector* part = ref.Get();
        if (!part || !part->Enemy) continue;
        float v = part->CollisionVelocity * (1 + 0.5f * hit->HitTime());
        if (v < float(_minHitMagnitude)) continue;
        HumanoidHitController* opponent = part->Enemy.Get();
        const engine::Vector3 direction = opponent->transform().position() - transform().position();
        const Bone* bone = part->EnemyBody ? &part->EnemyBody->MyBone : nullptr;
        opponent->GetHit(int(v), part->HitPosition, direction, part->EnemyBodyType, bone);
        _canCheck = false;
        engine::Ref<HumanoidCollisionDetector> self(this);
        _canCheckCall = engine::Tween::DelayedCall(kHitPause, [self] {
                            if (self) self->_canCheck = true;
                        }).SetTarget(this);
        return;
    }
}

bool HumanoidCollisionDetector::IsOverTop(const engine::Collider& ground, engine::Vector3 point) {
    if (const auto* box = dynamic_cast<const engine::BoxCollider*>(&ground)) {
        const engine::Transform& t = box->transform();
        const engine::Vector3 local = t.InverseTransformPoint(point) - box->center();
        const engine::Vector3 up = t.InverseTransformDirection(engine::Vector3::up());
        // The face looking most nearly up is the top, whichever way the piece is turned.
        const bool alongX = std::abs(up.x) > std::abs(up.y);
        const float height = alongX ? local.x : local.y;
        const float across = alongX ? local.y : local.x;
        const float halfHeight = (alongX ? box->size().x : box->size().y) * 0.5f;
        const float halfWidth = (alongX ? box->size().y : box->size().x) * 0.5f;
        const float side = (alongX ? up.x : up.y) < 0 ? -1.0f : 1.0f;
        return height * side > halfHeight && std::abs(across) <= halfWidth + kEdgeAllowance;
    }
    const engine::Vector3 away = point - ground.ClosestPoint(point);
    const float distance = away.magnitude();
    return distance > 1e-4f && away.y >= kMinUpCosine * distance;
}

bool HumanoidCollisionDetector::IsArriving(const engine::Collider& ground) const {
    const engine::Vector3 hips = transform().position();
    if (!IsOverTop(ground, hips)) return false;
    const HumanoidController* fighter = _humanoidController.Get();
    const engine::Rigidbody* body = fighter ? fighter->Rigidbody() : nullptr;
    if (!body || body->isKinematic()) return true;
    float rising = body->velocity().y;
    if (const engine::Rigidbody* carrier = ground.attachedRigidbody())
        rising -= carrier->GetPointVelocity(hips).y;
    return rising <= kRisingSpeed;
}

void HumanoidCollisionDetector::StandOn() {
    if (HumanoidController* fighter = _humanoidController.Get()) {
        if (!fighter->IsGrounded()) SoundManager::PlayLanding();
        fighter->SetGrounded(true);
    }
}

void HumanoidCollisionDetector::Land(const engine::Collider& ground) {
    SpawnDustEffect(ground.ClosestPoint(transform().position()));
    StandOn();
}

void HumanoidCollisionDetector::CheckLanding() {
    std::erase_if(_grounds, [](const Ground& g) { return !g.collider; });
    // Only the moment of coming over the top lands; a fighter launched along the ground it stands
    // on is not stopped by it.
    for (Ground& ground : _grounds) {
        const bool arriving = IsArriving(*ground.collider);
        if (arriving && !ground.onTop) Land(*ground.collider);
        ground.onTop = arriving;
    }
}

void HumanoidCollisionDetector::OnTriggerEnter(engine::Collider& other) {
    const engine::Vector3 p = other.ClosestPoint(transform().position());
    HumanoidController* fighter = _humanoidController.Get();
    if (other.CompareTag("ground")) {
        // Coming in from the side or from below is not a landing; it may become one later, when
        // the fighter comes down on top while still inside.
        SpawnDustEffect(p);
        const bool arriving = IsArriving(other);
        _grounds.push_back({engine::Ref<engine::Collider>(other), arriving});
        if (arriving) StandOn();
    }
    if (other.CompareTag("wall")) SpawnDustEffect(p);
    if (other.CompareTag("trampoline")) {
        SpawnDustEffect(p);
        if (fighter) fighter->Jump(transform().position() - other.transform().position(), kTrampolineDivisor);
        if (auto* trampoline = other.GetComponent<Trampoline>()) trampoline->Hited();
        SoundManager::PlayTrampoline();
        if (_humanoidHitController) _humanoidHitController->SetHitting(true);
    }
    if (other.CompareTag("obstacle")) {
        SpawnDustEffect(p);
        if (_humanoidHitController)
            _humanoidHitController->GetHit(
                kObstacleDamage, p, transform().position() - other.transform().position(), kObstacleDivisor);
    }
}

void HumanoidCollisionDetector::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("ground")) return;
    std::erase_if(_grounds, [&](const Ground& g) { return !g.collider || g.collider.Get() == &other; });
    // Still standing on another ground piece: leaving this one is no fall.
    const bool standing =
        std::any_of(_grounds.begin(), _grounds.end(), [](const Ground& g) { return g.onTop; });
    if (!standing && _humanoidController) _humanoidController->SetGrounded(false);
}

void HumanoidCollisionDetector::SpawnDustEffect(engine::Vector3 position) {
    if (!_dustEffect) return;
    engine::GameObject& dust =
        engine::Reuse(*_dustEffect, position, _dustEffect->transform().rotation());
    engine::Destroy(&dust, kDustLifetime);
}
