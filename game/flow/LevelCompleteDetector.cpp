/*
 * Turns the end of a fight into an event for the level manager, then calls Win on the fighter left
 * standing. The event comes first in both outcomes, so its listeners have run by the time the
 * winner is crowned.
 */
#include "game/flow/LevelCompleteDetector.h"

#include "game/fighters/EnemyController.h"
#include "game/fighters/PlayerController.h"
#include "game/flow/GameManager.h"
#include "game/tutorial/TutorialPlayerController.h"

// An assigned manager wins over the singleton; with neither, the game counts as not started.
bool LevelCompleteDetector::GameStarted() const {
    const GameManager* gm = _gameManager ? _gameManager.Get() : GameManager::Instance();
    return gm && gm->IsGameStarted();
}

void LevelCompleteDetector::LevelComplete() {
    LevelCompletedEvent.Raise();
    // The tutorial's own fighter takes the crown on its level; every other level crowns the player.
    if (TutorialPlayerController* tutorial = TutorialPlayerController::Instance())
        tutorial->Win();
    else if (PlayerController* player = PlayerController::Instance())
        player->Win();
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
