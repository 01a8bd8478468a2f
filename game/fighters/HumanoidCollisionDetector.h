#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

class HumanoidBodyCollisionDetector;
class HumanoidController;
class HumanoidHitController;

// On a fighter's root: lands a strike when one of its parts touches the opponent while the fighter
// is striking hard enough (at most one hit every 0.6 s), and reacts to the arena's tagged objects
// through its trigger volume: ground, walls, trampolines and obstacles. The fighter lands only when
// it comes down on top of a ground piece it overlaps, never beside or below one.
class HumanoidCollisionDetector : public engine::Behaviour {
    ENGINE_COMPONENT(HumanoidCollisionDetector)

    static constexpr float kHitPause = 0.6f;

    void Awake() override;
    void Start() override;
    void Update() override { CheckHit(); }
    void FixedUpdate() override { CheckLanding(); }
    void OnDestroy() override { _canCheckCall.Kill(); }
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void CheckHit();
    // Lands the fighter on a ground piece inside the trigger that it has just come over the top of.
    void CheckLanding();
    // Whether `point` is above the upward face of `ground`, within that face's width.
    static bool IsOverTop(const engine::Collider& ground, engine::Vector3 point);

    engine::Ref<HumanoidController> _humanoidController;
    engine::Ref<HumanoidHitController> _humanoidHitController;
    std::vector<engine::Ref<HumanoidBodyCollisionDetector>> _bodies;
    engine::Ref<engine::GameObject> _dustEffect;
    bool _canCheck = true;
    int _minHitMagnitude = 20;

private:
    // A ground piece inside the trigger, and whether the fighter was coming down on or resting on
    // its top at the last look.
    struct Ground {
        engine::Ref<engine::Collider> collider;
        bool onTop = false;
    };
    // On top and not rising away from it: arriving on the ground, or resting on it.
    bool IsArriving(const engine::Collider& ground) const;
    // The fighter stands: grounded, with the landing sound when it was not already.
    void StandOn();
    void Land(const engine::Collider& ground);
    void SpawnDustEffect(engine::Vector3 position);
    std::vector<Ground> _grounds;
    engine::Tween _canCheckCall;
};
