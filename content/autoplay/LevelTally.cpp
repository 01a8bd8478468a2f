/*
 * Turns game events and per-frame checks into one AutoplayResult per level. The start event resets
 * the tally, MeasureFrame and CountHits add to it while the level runs, and End stamps the outcome
 * and duration and passes it to a callback. Win and loss events only call the listener's callback,
 * which is expected to call End itself. The running flag gates the counting, so calls between
 * levels add nothing to a result.
 */
#include "content/autoplay/LevelTally.h"

#include <cstdio>

#include "content/autoplay/PlayMeasures.h"
#include "engine/time/Time.h"
#include "game/fighters/EnemyController.h"
#include "game/fighters/HumanoidHealthController.h"
#include "game/fighters/PlayerController.h"
#include "game/flow/GameManager.h"
#include "game/tutorial/TutorialPlayerController.h"

HumanoidController* PlayerFighter() {
    if (TutorialPlayerController* tutorial = TutorialPlayerController::Instance()) return tutorial;
    return PlayerController::Instance();
}

std::string AutoplayResult::Line() const {
    char buffer[200];
    // A timeout takes precedence over `won`, and snprintf cuts a line that would overflow the
    // buffer instead of writing past it.
    std::snprintf(buffer, sizeof buffer,
                  "level=%d outcome=%s seconds=%.2f dealt=%d taken=%d slow=%.2f out=%.2f", level,
                  timedOut ? "timeout" : (won ? "won" : "lost"), double(seconds), dealt, taken,
                  double(SlowShare()), double(OutShare()));
    return buffer;
}

// The counted fighters are left null as well, so the copy's first CountHits only records health
// and counts no hit.
LevelTally::LevelTally(const LevelTally& other)
    : _levelRunning(other._levelRunning),
      _levelStartTime(other._levelStartTime),
      _playerHealth(other._playerHealth),
      _enemyHealth(other._enemyHealth),
      _current(other._current),
      _played(other._played) {}

void LevelTally::Listen(GameManager& gm, std::function<void(bool won)> ended) {
    _startSub = gm.LevelStartEvent().Subscribe([this](int level) {
        _levelRunning = true;
        _levelStartTime = engine::Time::timeAsDouble();
        _current = AutoplayResult{};
        _current.level = level;
    });
    _completedSub = gm.LevelCompletedEvent().Subscribe([ended](int) { ended(true); });
    _failSub = gm.LevelFailEvent().Subscribe([ended](int) { ended(false); });
}

void LevelTally::StopListening() {
    if (GameManager* gm = GameManager::Instance()) {
        gm->LevelStartEvent().Unsubscribe(_startSub);
        gm->LevelCompletedEvent().Unsubscribe(_completedSub);
        gm->LevelFailEvent().Unsubscribe(_failSub);
    }
}

void LevelTally::MeasureFrame() {
    if (!_levelRunning) return;
    const HumanoidController* player = PlayerFighter();
    const HumanoidController* enemy = EnemyController::Instance();
    ++_current.frames;
    if (PlayMeasures::SlowedDown(player, enemy)) ++_current.slowFrames;
    if (PlayMeasures::FighterOutOfView(player, enemy)) ++_current.outFrames;
}

void LevelTally::CountHits() {
    HumanoidController* player = PlayerFighter();
    EnemyController* enemy = EnemyController::Instance();
    if (!player || !enemy) return;
    const float playerHealth = player->HealthController()->GetHealth();
    const float enemyHealth = enemy->HealthController()->GetHealth();
    // A new fighter (the tutorial's second stage) brings its own health: no hit.
    const bool sameFighters = _countedPlayer.Get() == player && _countedEnemy.Get() == enemy;
    // Updated only after the comparison above, which needs the previous call's fighters.
    _countedPlayer = player;
    _countedEnemy = enemy;
    if (_levelRunning && sameFighters) {
        // Any drop since the last call is one hit, whatever its size: 100 to 70 adds one, and so
        // do two blows between calls.
        if (playerHealth < _playerHealth) ++_current.taken;
        if (enemyHealth < _enemyHealth) ++_current.dealt;
    }
    _playerHealth = playerHealth;
    _enemyHealth = enemyHealth;
}

bool LevelTally::RunningLongerThan(double seconds) const {
    // The limit is exclusive: with a start at 12 and a limit of 300, this turns true only past
    // 312.
    return _levelRunning && engine::Time::timeAsDouble() - _levelStartTime > seconds;
}

bool LevelTally::End(bool won, bool timedOut, const std::function<void(const AutoplayResult&)>& report) {
    if (!_levelRunning) return false;
    // The hit that ended the level has not been counted yet.
    CountHits();
    // Cleared after CountHits, which counts only in a running level, and before `report`, so a
    // second End for the same level returns false and reports nothing.
    _levelRunning = false;
    _current.won = won;
    _current.timedOut = timedOut;
    _current.seconds = float(engine::Time::timeAsDouble() - _levelStartTime);
    ++_played;
    if (report) report(_current);
    return true;
}
