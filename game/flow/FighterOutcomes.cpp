/*
 * Turns three events into calls on the fighters: a won or lost fight crowns a winner, an enlarged
 * shockwave pushes both fighters. The fighters are looked up when an event arrives rather than
 * stored at Start, so the handlers act on whichever instances are current then.
 */
#include "game/flow/FighterOutcomes.h"

#include "game/fighters/EnemyController.h"
#include "game/fighters/PlayerController.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelCompleteDetector.h"
#include "game/tutorial/TutorialPlayerController.h"

void FighterOutcomes::Start() {
    if (LevelCompleteDetector* detector = LevelCompleteDetector::Instance()) {
        _detector = detector;
        _wonSub = detector->FightWonEvent.Subscribe([] { CrownThePlayer(); });
        _lostSub = detector->FightLostEvent.Subscribe([] { CrownTheEnemy(); });
    }
    if (GameManager* gm = GameManager::Instance()) {
        _gameManager = gm;
        _shockwaveSub = gm->EnlargedShockwaveEvent.Subscribe([] { PushFightersApart(); });
    }
}

void FighterOutcomes::OnDestroy() {
    // Uses the managers stored at Start, so each subscription id goes back to the object that
    // issued it; an empty reference is skipped.
    if (LevelCompleteDetector* detector = _detector.Get()) {
        detector->FightWonEvent.Unsubscribe(_wonSub);
        detector->FightLostEvent.Unsubscribe(_lostSub);
    }
    if (GameManager* gm = _gameManager.Get()) gm->EnlargedShockwaveEvent.Unsubscribe(_shockwaveSub);
}

void FighterOutcomes::CrownThePlayer() {
    if (TutorialPlayerController* tutorial = TutorialPlayerController::Instance())
        tutorial->Win();
    else if (PlayerController* player = PlayerController::Instance())
        player->Win();
}

void FighterOutcomes::CrownTheEnemy() {
    if (EnemyController* enemy = EnemyController::Instance()) enemy->Win();
}

void FighterOutcomes::PushFightersApart() {
    // The tutorial has a fighter of its own instead of the player's: then nobody is pushed.
    EnemyController* enemy = EnemyController::Instance();
    PlayerController* player = PlayerController::Instance();
    if (!enemy || !player) return;
    // Both positions are read before either push, so moving the enemy cannot change the point the
    // player is pushed from.
    const engine::Vector3 playerPosition = player->transform().position();
    const engine::Vector3 enemyPosition = enemy->transform().position();
    enemy->Shokwave(playerPosition);
    player->Shokwave(enemyPosition);
}
