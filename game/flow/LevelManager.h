#pragma once
#include <algorithm>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/analytics/ILevelProgressSource.h"
#include "framework/core/Singleton.h"
#include "game/flow/LevelData.h"

class LevelLoader;
class LevelDataProvider;
class LevelCompleteDetector;

// Keeps the index of the level being played, stores the next one under "CurrentLevel", builds
// levels through its sibling loader and provider, and turns the outcome detector's signals into
// its own events for the game manager.
class LevelManager : public KelvoGames::Singleton<LevelManager>, public KelvoGames::ILevelProgressSource {
    ENGINE_COMPONENT(LevelManager)

    static constexpr const char* CurrentLevelKey = "CurrentLevel";
    // The furthest level index the game supports; a stored index is kept within 0 and this.
    static constexpr int kMaxLevelIndex = 1'000'000;

    engine::Event<> LevelLoadedEvent;
    // Carries the index of the next level.
    engine::Event<int>& LevelUpEvent() override { return _levelUpEvent; }
    engine::Event<float> LevelProgressUpdateEvent;
    engine::Event<>& LevelFailedEvent() override { return _levelFailedEvent; }

    // Reads the stored index and subscribes to the outcome detector. Siblings left empty by the
    // scene are taken from this object.
    void Awake() override;
    void OnDestroySpecific() override;

    void LoadLevel(int levelIndex);
    void LoadCurrentLevel() { LoadLevel(_currentLevelIndex); }
    void LoadNextLevel();
    // One-based, for display.
    int GetCurrentLevel() const { return _currentLevelIndex + 1; }
    int CurrentLevelIndex() const override { return _currentLevelIndex; }
    // The root of the level built last, or null.
    engine::Transform* CurrentLevelRoot() const { return _currentLevelRoot.Get(); }

    void OnLevelCompleted();
    void OnLevelFailed() { _levelFailedEvent.Raise(); }
    void OnLevelProgressUpdate(float ratio) { LevelProgressUpdateEvent.Raise(ratio); }

    engine::Ref<LevelLoader> _levelLoader;
    engine::Ref<LevelDataProvider> _levelDataProvider;
    engine::Ref<LevelCompleteDetector> _levelCompleteDetector;
    LevelData _levelDataTemplate;
    int _currentLevelIndex = 0;

private:
    void DeleteOldLevelAssets();
    // The last supported level is played again after a win instead of running past the range.
    int NextLevelIndex() const { return std::min(_currentLevelIndex + 1, kMaxLevelIndex); }

    static constexpr size_t kOutcomeListenersRoom = 8;
    engine::Event<int> _levelUpEvent;
    engine::Event<> _levelFailedEvent;

    engine::Ref<engine::Transform> _currentLevelRoot;
    engine::SubscriptionId _completedSub = 0, _progressSub = 0, _failedSub = 0;
};
