/*
 * Restores the saved level index, loads levels through the provider and the loader, and passes the
 * detector's signals on as its own events. A load runs in a fixed order: old level out, template
 * chosen, new root built, then LevelLoadedEvent. A win stores and announces the next index but
 * leaves the one in memory alone; that moves on in LoadNextLevel, so a reload in between still
 * builds the level just won.
 */
#include "game/flow/LevelManager.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/flow/LevelCompleteDetector.h"
#include "game/flow/LevelDataProvider.h"
#include "game/flow/LevelLoader.h"

void LevelManager::Awake() {
    Singleton::Awake();
    // The game flow and the analytics providers hear the level's outcome; some of them subscribe
    // a moment after the start, in a frame of play, so their room is made now.
    _levelUpEvent.MakeRoomFor(kOutcomeListenersRoom);
    _levelFailedEvent.MakeRoomFor(kOutcomeListenersRoom);
    if (!_levelLoader) _levelLoader = GetComponent<LevelLoader>();
    if (!_levelDataProvider) _levelDataProvider = GetComponent<LevelDataProvider>();
    if (!_levelCompleteDetector) _levelCompleteDetector = GetComponent<LevelCompleteDetector>();

    const int stored = engine::Prefs::GetInt(CurrentLevelKey, 0);
    // A stored -5 becomes 0 and 2,000,000 becomes 1,000,000; a first run has no key and starts at
    // 0.
    _currentLevelIndex = std::clamp(stored, 0, kMaxLevelIndex);
    if (_currentLevelIndex != stored) {
        // Only a damaged or hand-edited store holds this; beyond the range the level number
        // would overflow.
        engine::Log::Warning(std::string("LEVELS: stored \"") + CurrentLevelKey + "\" is " +
                             std::to_string(stored) + ", outside 0 to " + std::to_string(kMaxLevelIndex) +
                             "; using " + std::to_string(_currentLevelIndex));
    }
    if (LevelCompleteDetector* detector = _levelCompleteDetector.Get()) {
        _completedSub = detector->LevelCompletedEvent.Subscribe([this] { OnLevelCompleted(); });
        _progressSub =
            detector->LevelProgressUpdateEvent.Subscribe([this](float r) { OnLevelProgressUpdate(r); });
        _failedSub = detector->LevelFailedEvent.Subscribe([this] { OnLevelFailed(); });
    }
}

void LevelManager::OnDestroySpecific() {
    // The handlers capture this manager, so they must be detached before it goes away.
    if (LevelCompleteDetector* detector = _levelCompleteDetector.Get()) {
        detector->LevelCompletedEvent.Unsubscribe(_completedSub);
        detector->LevelProgressUpdateEvent.Unsubscribe(_progressSub);
        detector->LevelFailedEvent.Unsubscribe(_failedSub);
    }
}

void LevelManager::DeleteOldLevelAssets() {
    if (LevelLoader* loader = _levelLoader.Get()) loader->UnloadCurrentLevel();
}

void LevelManager::LoadLevel(int levelIndex) {
    // Comes before the build because the unload takes the container's first child, which could
    // otherwise be the new level.
    DeleteOldLevelAssets();
    _levelDataTemplate = _levelDataProvider ? _levelDataProvider->GetLevelData(levelIndex) : LevelData{};
    _currentLevelRoot =
        _levelLoader ? _levelLoader->LoadLevel(_levelDataTemplate.levelTemplate.Get()) : nullptr;
    // Raised last, so listeners already find the new root; it is raised even when nothing was
    // built and the root is null.
    LevelLoadedEvent.Raise();
}

void LevelManager::LoadNextLevel() {
    _currentLevelIndex = NextLevelIndex();
    LoadLevel(_currentLevelIndex);
}

void LevelManager::OnLevelCompleted() {
    // Stored at the moment of the win, so a player who leaves before pressing the button resumes
    // at the next level. Winning index 4 stores and raises 5.
    engine::Prefs::SetInt(CurrentLevelKey, NextLevelIndex());
    _levelUpEvent.Raise(NextLevelIndex());
}
