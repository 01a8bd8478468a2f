#include "game/flow/LevelManager.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/flow/LevelCompleteDetector.h"
#include "game/flow/LevelDataProvider.h"
#include "game/flow/LevelLoader.h"

void LevelManager::Awake() {
    Singleton::Awake();
    if (!_levelLoader) _levelLoader = GetComponent<LevelLoader>();
    if (!_levelDataProvider) _levelDataProvider = GetComponent<LevelDataProvider>();
    if (!_levelCompleteDetector) _levelCompleteDetector = GetComponent<LevelCompleteDetector>();

    _currentLevelIndex = engine::Prefs::GetInt(CurrentLevelKey, 0);
    if (_currentLevelIndex < 0) {
        // Only a damaged or hand-edited store holds this; the player keeps nothing by it.
        engine::Log::Warning("LEVELS: stored \"CurrentLevel\" is " + std::to_string(_currentLevelIndex) +
                             ", starting from the first level");
        _currentLevelIndex = 0;
    }
    if (LevelCompleteDetector* detector = _levelCompleteDetector.Get()) {
        _completedSub = detector->LevelCompletedEvent.Subscribe([this] { OnLevelCompleted(); });
        _progressSub =
            detector->LevelProgressUpdateEvent.Subscribe([this](float r) { OnLevelProgressUpdate(r); });
        _failedSub = detector->LevelFailedEvent.Subscribe([this] { OnLevelFailed(); });
    }
}

void LevelManager::OnDestroySpecific() {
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
    DeleteOldLevelAssets();
    _levelDataTemplate = _levelDataProvider ? _levelDataProvider->GetLevelData(levelIndex) : LevelData{};
    _currentLevelRoot =
        _levelLoader ? _levelLoader->LoadLevel(_levelDataTemplate.levelTemplate.Get()) : nullptr;
    LevelLoadedEvent.Raise();
}

void LevelManager::LoadNextLevel() {
    ++_currentLevelIndex;
    LoadLevel(_currentLevelIndex);
}

void LevelManager::OnLevelCompleted() {
    engine::Prefs::SetInt(CurrentLevelKey, _currentLevelIndex + 1);
    _levelUpEvent.Raise(_currentLevelIndex + 1);
}
