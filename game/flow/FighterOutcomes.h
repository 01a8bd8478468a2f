#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class GameManager;
class LevelCompleteDetector;

// What the flow's outcomes do to the fighters: the winner of a fight takes the crown (on the
// tutorial's level its own fighter, on every other the player; the enemy when the player dies),
// and the enlarged shockwave of two hits at once throws the two fighters apart. It listens to the
// flow's events, so the flow managers need no fighter.
class FighterOutcomes : public engine::Behaviour {
    ENGINE_COMPONENT(FighterOutcomes)

    void Start() override;
    void OnDestroy() override;

private:
    static void CrownThePlayer();
    static void CrownTheEnemy();
    static void PushFightersApart();

    engine::Ref<GameManager> _gameManager;
    engine::Ref<LevelCompleteDetector> _detector;
    engine::SubscriptionId _wonSub = 0, _lostSub = 0, _shockwaveSub = 0;
};
