#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "game/fighters/BodyType.h"
#include "game/fighters/Bone.h"

class HumanoidHitController;

// One on every body part that can strike or be struck: remembers the opponent's part it touches
// now and how hard the contact began. The fighter's root detector reads it every frame.
class HumanoidBodyCollisionDetector : public engine::Behaviour {
    ENGINE_COMPONENT(HumanoidBodyCollisionDetector)

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    // The part's own collider, looked up once (the play area's measure reads it every frame).
    engine::Collider* PartCollider() const;

    BodyType bodyType = BodyType::Spine;
    engine::Ref<HumanoidHitController> MyHitController;
    engine::Ref<HumanoidHitController> Enemy;
    engine::Ref<HumanoidBodyCollisionDetector> EnemyBody;
    BodyType EnemyBodyType = BodyType::Spine;
    float CollisionVelocity = 0;
    engine::Vector3 HitPosition;
    Bone MyBone;
    bool _isPlayer = false;
    std::string _hitTag = "player";

private:
    mutable engine::Ref<engine::Collider> _partCollider;
};
