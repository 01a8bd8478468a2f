/*
 * Keeps the latest contact with a part carrying the opponent's tag, for others to poll between
 * collision events.
 */
#include "game/fighters/HumanoidBodyCollisionDetector.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/fighters/HumanoidHitController.h"

engine::Collider* HumanoidBodyCollisionDetector::PartCollider() const {
    if (!_partCollider) _partCollider = GetComponent<engine::Collider>();
    return _partCollider.Get();
}

void HumanoidBodyCollisionDetector::Start() {
    // The default tag suits the enemy's parts; the player's must look for the enemy instead.
    if (_isPlayer) _hitTag = "enemy";
}

void HumanoidBodyCollisionDetector::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.collider || !collision.collider->CompareTag(_hitTag)) return;
    auto* other = collision.collider->GetComponent<HumanoidBodyCollisionDetector>();
    if (!other) return;
    EnemyBodyType = other->bodyType;
    CollisionVelocity = collision.relativeVelocity.magnitude();
    if (collision.contactCount() > 0) HitPosition = collision.GetContact(0).point;
    Enemy = other->MyHitController;
    EnemyBody = other;
}

void HumanoidBodyCollisionDetector::OnCollisionExit(const engine::Collision& collision) {
    // Only Enemy is cleared. Speed, point and body type keep their last values, so read them only
    // while Enemy is set.
    if (collision.collider && collision.collider->CompareTag(_hitTag)) Enemy = nullptr;
}
