#pragma once
// AutoplayPilot: a scripted player for headless runs and measurements. It plays through the
// launch joystick like a person would: whenever a launch is allowed it presses, drags towards
// the enemy's head (with a seeded aim noise), holds briefly and releases. An idle pilot touches
// once to start the level and then never again. A random pilot launches the same way but in a
// random direction, after a random wait: the player who does not aim. It uses the scripted
// pointer, so every touch goes through the UI event system like a real one. When a level ends it
// reports one line and presses next level (after a win) or replay (after a loss), until it has
// played its levels. On the tutorial level it follows the tutorial's arrow instead (a random
// pilot too: the tutorial takes only launches along its arrow).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "content/autoplay/AutoplayResult.h"
#include "content/autoplay/LevelTally.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/random/Random.h"

namespace engine {
class ScriptedInput;
class GameObject;
}  // namespace engine
class GameManager;
class HumanoidController;
class EnemyController;
class TutorialPlayerController;

class AutoplayPilot : public engine::Behaviour {
    ENGINE_COMPONENT(AutoplayPilot)

    AutoplayPilot() : _noise(1) {}
    AutoplayPilot(const AutoplayPilot& other) = default;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    int ExecutionOrder() const override { return 100; }

    void SetSeed(uint32_t seed) { _noise = engine::Xorshift128(seed); }

    int levels = 1;
    bool idle = false;
    // Launches in random directions at random moments (an idle pilot stays idle).
    bool random = false;
    // The longest wait of a random pilot once a launch is allowed, in game seconds.
    float randomWaitSeconds = 1.5f;
    // Aim noise: the standard deviation of the aiming angle, in degrees.
    float aimNoiseDegrees = 12;
    // How long a press is held before the release, in game seconds.
    float holdSeconds = 0.2f;
    // A level still running after this many game seconds is given up.
    float giveUpSeconds = LevelTally::kGiveUpSeconds;
    std::function<void(const AutoplayResult&)> onResult;
    std::function<void()> onFinished;

    // From `player` to the enemy's head, where a launch in free play aims (before any noise);
    // nothing without an enemy.
    static std::optional<engine::Vector3> ToEnemyHead(const HumanoidController& player);

    int played() const { return _tally.played(); }
    // The level being played so far (its counts and measures), or the last one played.
    const AutoplayResult& current() const { return _tally.current(); }
    // Between a level's start (the first launch) and its end.
    bool levelRunning() const { return _tally.levelRunning(); }

private:
    enum class Phase { Waiting, Holding, Ended };
    void Launch();
    // Presses and releases the pointer over the first button under `panel`.
    bool Click(engine::GameObject* panel);
    void Finish(bool won, bool timedOut);
    // Where the next launch goes: at the enemy's head with the aim noise, or anywhere.
    engine::Vector2 LaunchDirection(const engine::Vector3& from, const engine::Vector3& head);
    // The first level: follows the tutorial's arrow step by step, then plays freely.
    void UpdateTutorial(TutorialPlayerController& player, GameManager& gm);
    std::optional<engine::Vector2> TutorialAim(const TutorialPlayerController& player);
    float Gaussian();
    // Uniform in [0, 1).
    float Uniform();

    engine::Xorshift128 _noise;
    Phase _phase = Phase::Waiting;
    LevelTally _tally;
    bool _touchedThisLevel = false;
    double _holdUntil = 0;
    double _endedAt = 0;
    bool _lastWon = false;
    engine::ScriptedInput* _input = nullptr;
    // Where the pilot puts its finger, as a fraction of the screen, and how far it drags (pixels,
    // beyond the joystick's radius: a full-strength launch).
    engine::Vector2 _pressAt{0.5f, 0.3f};
    float _dragPixels = 400;
    engine::Vector2 _pressPoint;
    engine::Vector2 _aim;
    // The tutorial has no shot cool-down; the pilot pauses between launches all the same.
    static constexpr float kTutorialLaunchPause = 0.7f;
    double _nextLaunchAt = 0;
    // When a random pilot launches next; negative while it has not picked its moment.
    double _randomLaunchAt = -1;
};
