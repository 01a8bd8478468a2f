#include "game/flow/LevelCompleteDetector.h"

#include "game/fighters/EnemyController.h"
#include "game/fighters/PlayerController.h"
#include "game/flow/GameManager.h"

bool LevelCompleteDetector::GameStarted() const {
    const GameManager* gm = _gameManager ? _gameManager.Get() : GameManager::Instance();
    return gm && gm->IsGameStarted();
}

void LevelCompleteDetector::LevelComplete() {
    LevelCompletedEvent.Raise();
    // The tutorial's own fighter takes the crown on the first level once the tutorial exists;
    // every other level crowns the player.
    if (PlayerController* player = PlayerController::Instance()) player->Win();
}

void LevelCompleteDetector::LevelFail() {
    LevelFailedEvent.Raise();
    if (EnemyController* enemy = EnemyController::Instance()) enemy->Win();
}

void LevelCompleteDetector::OnProgressUpdated() {
    if (!GameStarted()) return;
    LevelProgressUpdateEvent.Raise(0);
    LevelCompletedEvent.Raise();
}

void LevelCompleteDetector::OnWrongAction() {
    if (GameStarted()) LevelFailedEvent.Raise();
}
