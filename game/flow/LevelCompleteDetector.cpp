/*
 * Ends a fight by raising the level's event first, then the winner's.
 */
#include "game/flow/LevelCompleteDetector.h"

void LevelCompleteDetector::LevelComplete() {
    LevelCompletedEvent.Raise();
    FightWonEvent.Raise();
}

void LevelCompleteDetector::LevelFail() {
    LevelFailedEvent.Raise();
    FightLostEvent.Raise();
}
