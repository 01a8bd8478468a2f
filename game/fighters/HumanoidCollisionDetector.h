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
// through its trigger volume: ground, walls, trampolines and obstacles.
class HumanoidCollisionDetector : public engine::Behaviour {
    ENGINE_COMPONENT(HumanoidCollisionDetector)

    static constexpr float kHitPause = 0.6f;

    void Awake() override;
    void Start() override;
    void Update() override { CheckHit(); }
    void OnDestroy() override { _canCheckCall.Kill(); }
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void CheckHit();

    engine::Ref<HumanoidController> _humanoidController;
    engine::Ref<HumanoidHitController> _humanoidHitController;
    std::vector<engine::Ref<HumanoidBodyCollisionDetector>> _bodies;
    engine::Ref<engine::GameObject> _dustEffect;
    bool _canCheck = true;
    int _minHitMagnitude = 20;

private:
    void SpawnDustEffect(engine::Vector3 position);
    engine::Tween _canCheckCall;
};
