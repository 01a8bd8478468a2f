#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/core/Singleton.h"

class GameManager;
struct LevelData;

// Decides the end of a level: the fighters' health controllers call LevelComplete when the enemy
// dies and LevelFail when the player does. The fight's events follow the level's, for whoever
// crowns the winner (FighterOutcomes).
class LevelCompleteDetector : public KelvoGames::Singleton<LevelCompleteDetector> {
    ENGINE_COMPONENT(LevelCompleteDetector)

    engine::Event<float> LevelProgressUpdateEvent;
    engine::Event<> LevelCompletedEvent;
    engine::Event<> LevelFailedEvent;
    // The fight's winner, after the level's event: the player's side (enemy dead) or the enemy.
    engine::Event<> FightWonEvent;
    engine::Event<> FightLostEvent;

    void LevelComplete();
    void LevelFail();

    // Hooks for level set-up; a duel level needs none.
    void Init(const LevelData&) {}
    void Reset() {}

    // For trying the flow by hand.
    void TestFailEvent() { LevelFailedEvent.Raise(); }
    void TestCompleteEvent() { LevelCompletedEvent.Raise(); }
    void TestProgressEvent() { LevelProgressUpdateEvent.Raise(0.5f); }

    engine::Ref<GameManager> _gameManager;
};
