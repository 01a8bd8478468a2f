#pragma once
#include "engine/tween/Sequence.h"
#include "game/fighters/HumanoidController.h"

// The computer fighter. While the level is played it repeats one plan: wait a random time, show
// a warning on the side it will come from and brake while "aiming", then launch itself at the
// player or towards a point near the arena's centre. The chance of aiming at the player grows
// with the level; knock-backs and stuns interrupt the plan, which restarts after them.
class EnemyController : public HumanoidController {
    ENGINE_COMPONENT(EnemyController)

    static EnemyController* Instance() { return _instance.Get(); }

    static constexpr float kWarningLead = 0.7f;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Throw(engine::Vector3 direction) override;
    void RotateToDirection(engine::Vector3 direction, float rotateSpeed) override;
    void Jump(engine::Vector3 direction, float divide) override;
    void Hited() override;
    void Alive() override;

    void KillTween();
    // Ends the planning for good, as KillTween does now: later knocks and stuns plan nothing (the
    // enemy of a finished tutorial stage, which must stay still until its stage goes).
    void StopPlanning();
    // The chance that a launch aims at the player, for a one-based level number.
    static float ChangeHitProbability(float currentLevel);
    // The launch direction of the next plan: at the player with the hit probability, else at one
    // of the four points (-1..0, -1..0) near the origin.
    engine::Vector3 ChooseDirection() const;

    engine::Ref<engine::Transform> _playerTransform;
    engine::Ref<engine::GameObject> _warningObjectLeft;
    engine::Ref<engine::GameObject> _warningObjectRight;
    float _hitPlayerProbability = 0;
    // The wait before each launch is drawn from this range, in game seconds.
    float _planMin = 1.5f, _planMax = 2.5f;
    bool _changeTimeScale = false;
    bool _gameStarted = false;
    bool _planningStopped = false;
    engine::Sequence _aiSequence;
    engine::Tween _waitCall;

private:
    void GameStarted();
    void AiSequence(float min, float max);
    void HideWarnings();
    float CalculacteRotateDirection(float directionY);

    static inline engine::Ref<EnemyController> _instance;
};
