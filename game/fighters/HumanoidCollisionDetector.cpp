#include "game/fighters/HumanoidCollisionDetector.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/fighters/HumanoidBodyCollisionDetector.h"
#include "game/fighters/HumanoidController.h"
#include "game/fighters/HumanoidHitController.h"
#include "game/fighters/Trampoline.h"

namespace {
constexpr float kDustLifetime = 3;
constexpr float kTrampolineDivisor = 2;
constexpr int kObstacleDamage = 2;
constexpr float kObstacleDivisor = 7;
}  // namespace

void HumanoidCollisionDetector::Awake() {
    if (!_humanoidController) _humanoidController = GetComponent<HumanoidController>();
    if (!_humanoidHitController) _humanoidHitController = GetComponent<HumanoidHitController>();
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

void HumanoidCollisionDetector::OnTriggerEnter(engine::Collider& other) {
    const engine::Vector3 p = other.ClosestPoint(transform().position());
    HumanoidController* fighter = _humanoidController.Get();
    if (other.CompareTag("ground")) {
        SpawnDustEffect(p);
        if (fighter) fighter->SetGrounded(true);
    }
    if (other.CompareTag("wall")) SpawnDustEffect(p);
    if (other.CompareTag("trampoline")) {
        SpawnDustEffect(p);
        if (fighter) fighter->Jump(transform().position() - other.transform().position(), kTrampolineDivisor);
        if (auto* trampoline = other.GetComponent<Trampoline>()) trampoline->Hited();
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
    if (other.CompareTag("ground") && _humanoidController) _humanoidController->SetGrounded(false);
}

void HumanoidCollisionDetector::SpawnDustEffect(engine::Vector3 position) {
    if (!_dustEffect) return;
    engine::GameObject& dust =
        engine::Instantiate(*_dustEffect, position, _dustEffect->transform().rotation());
    engine::Destroy(&dust, kDustLifetime);
}
