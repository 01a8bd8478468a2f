#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/core/Singleton.h"

class GameManager;
struct LevelData;

// Decides the end of a level: the fighters' health controllers call LevelComplete when the enemy
// dies and LevelFail when the player does. It also crowns the winner.
class LevelCompleteDetector : public KelvoGames::Singleton<LevelCompleteDetector> {
    ENGINE_COMPONENT(LevelCompleteDetector)

    engine::Event<float> LevelProgressUpdateEvent;
    engine::Event<> LevelCompletedEvent;
    engine::Event<> LevelFailedEvent;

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

private:
    bool GameStarted() const;
    void OnProgressUpdated();
    void OnWrongAction();
};
