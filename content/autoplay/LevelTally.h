#pragma once
// LevelTally: how each level of a run played, for the one line per level that an autoplay run and
// a replay print. It hears the game manager's level events (a level runs from its start to its
// win or loss) and is told once per frame to measure the frame and count the hits since the last.

#include <functional>

#include "content/autoplay/AutoplayResult.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class GameManager;
class HumanoidController;
class EnemyController;

// The fighter the player controls: the tutorial's on the first level, the game's elsewhere.
HumanoidController* PlayerFighter();

class LevelTally {
public:
    // A level still running after this many game seconds is given up (reported as a timeout).
    static constexpr float kGiveUpSeconds = 300;

    LevelTally() = default;
    // A copy (a copied behaviour) starts unsubscribed.
    LevelTally(const LevelTally& other);
    LevelTally& operator=(const LevelTally&) = delete;

    // `ended` hears a level won or lost (before its result is out: it may count the last hit and
    // call End).
    void Listen(GameManager& gm, std::function<void(bool won)> ended);
    void StopListening();

    // Once per frame, in this order, while the fighters are there.
    void MeasureFrame();
    void CountHits();
    // A level running for longer than `seconds` of game time.
    bool RunningLongerThan(double seconds) const;
    // Ends the running level: counts its last hit and hands its result to `report`. False when no
    // level runs.
    bool End(bool won, bool timedOut, const std::function<void(const AutoplayResult&)>& report);

    bool levelRunning() const { return _levelRunning; }
    const AutoplayResult& current() const { return _current; }
    int played() const { return _played; }

private:
    bool _levelRunning = false;
    double _levelStartTime = 0;
    float _playerHealth = 0, _enemyHealth = 0;
    AutoplayResult _current;
    int _played = 0;
    engine::Ref<HumanoidController> _countedPlayer;
    engine::Ref<EnemyController> _countedEnemy;
    engine::SubscriptionId _startSub = 0, _completedSub = 0, _failSub = 0;
};
