#include "game/flow/LevelCompleteDetector.h"

#include "game/flow/GameManager.h"

bool LevelCompleteDetector::GameStarted() const {
    const GameManager* gm = _gameManager ? _gameManager.Get() : GameManager::Instance();
    return gm && gm->IsGameStarted();
}

void LevelCompleteDetector::LevelComplete() {
    LevelCompletedEvent.Raise();
}

void LevelCompleteDetector::LevelFail() {
    LevelFailedEvent.Raise();
}

void LevelCompleteDetector::OnProgressUpdated() {
    if (!GameStarted()) return;
    LevelProgressUpdateEvent.Raise(0);
    LevelCompletedEvent.Raise();
}

void LevelCompleteDetector::OnWrongAction() {
    if (GameStarted()) LevelFailedEvent.Raise();
}
