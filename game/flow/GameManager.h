#pragma once
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "framework/analytics/ILevelEventSource.h"
#include "framework/core/Singleton.h"
#include "game/fighters/BodyType.h"

class LevelManager;
class UIController;

// Runs the loop of play: frame rate and time scale, the screens wired to the level manager, the
// current level built, whether a level is being played, and the four level events (each with the
// zero-based level index). It also shows the shockwave of a hit, and the enlarged one that throws
// both fighters apart when two hits land almost at once.
class GameManager : public KelvoGames::Singleton<GameManager>, public KelvoGames::ILevelEventSource {
    ENGINE_COMPONENT(GameManager)

    engine::Event<int>& LevelStartEvent() override { return _levelStartEvent; }
    engine::Event<int>& LevelFailEvent() override { return _levelFailEvent; }
    engine::Event<int>& LevelRestartEvent() override { return _levelRestartEvent; }
    engine::Event<int>& LevelCompletedEvent() override { return _levelCompletedEvent; }
    // A fighter struck by its opponent: the strike's damage and the part struck. For what the
    // player sees and feels; nothing of the duel may depend on it.
    engine::Event<int, BodyType>& StrikeLandedEvent() { return _strikeLandedEvent; }

    void Start() override;
    void OnDestroySpecific() override;

    // The first touch of a level.
    void OnGameStart();
    // Every hit a fighter takes, at the hit position.
    void GeneratedShokwave(engine::Vector3 position);

    void OnLevelUp(int nextLevelIndex);
    void OnGameOver();
    void OnReplay();
    void OnLoadNextLevel();
    void OnLevelProgressUpdate(float completeRatio);

    bool IsGameStarted() const { return _isGameStarted; }
    bool ShockwaveGenerated() const { return _shokwaveGenerated; }
    engine::GameObject* CurrentShockwave() const { return _shockwave.Get(); }

    engine::Ref<engine::GameObject> _shockwaveParticle;
    // Two hits at once: the enlarged shockwave, which throws the two fighters apart (FighterOutcomes).
    engine::Event<> EnlargedShockwaveEvent;

private:
    int CurrentIndex() const;
    // Every level starts at play speed, whatever slow motion the one before left running, and
    // the label shows its number from the moment it is built.
    void OnLevelLoaded();

    engine::Event<int> _levelStartEvent;
    engine::Event<int> _levelFailEvent;
    engine::Event<int> _levelRestartEvent;
    engine::Event<int> _levelCompletedEvent;
    engine::Event<int, BodyType> _strikeLandedEvent;
    engine::Ref<UIController> _uiController;
    engine::Ref<LevelManager> _levelManager;
    bool _isGameStarted = false;
    engine::Ref<engine::GameObject> _shockwave;
    bool _shokwaveGenerated = false;
    float _calledDelay = 0;
    engine::SubscriptionId _nextLevelSub = 0, _replaySub = 0, _progressSub = 0, _levelUpSub = 0,
                           _failedSub = 0, _loadedSub = 0;
};
