/*
 * Drives a LevelTally from the component's callbacks: Start hooks it to the game manager, Update
 * measures and counts, OnDestroy unhooks it.
 */
#include "content/replay/ReplayReporter.h"

#include "game/fighters/EnemyController.h"
#include "game/fighters/PlayerController.h"
#include "game/flow/GameManager.h"
#include "game/tutorial/TutorialPlayerController.h"

void ReplayReporter::Start() {
    if (GameManager* gm = GameManager::Instance())
        _tally.Listen(*gm, [this](bool won) { _tally.End(won, false, onResult); });
}

void ReplayReporter::OnDestroy() {
    _tally.StopListening();
}

void ReplayReporter::Update() {
    _tally.MeasureFrame();
    // A tutorial player suffices alone; otherwise both fighters must exist before hits or the time
    // limit are checked.
    const bool fighters =
        (PlayerController::Instance() && EnemyController::Instance()) || TutorialPlayerController::Instance();
    if (!GameManager::Instance() || !fighters) return;
    _tally.CountHits();
    if (_tally.RunningLongerThan(LevelTally::kGiveUpSeconds)) _tally.End(false, true, onResult);
}
