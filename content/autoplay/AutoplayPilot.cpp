/*
 * Plays levels through synthetic pointer input, as a small state machine advanced once per frame.
 * Waiting presses and drags when a launch is allowed, Holding keeps the drag until its time is up
 * and releases, and Ended waits, then clicks a panel button to return to Waiting. A level ends
 * through the game's own result or the time limit, and both go through the same finishing step.
 * Aim noise and random waits draw from one seeded generator, so adding, dropping or reordering a
 * draw changes the rest of a run.
 */
#include "content/autoplay/AutoplayPilot.h"

#include <cmath>

#include "engine/input/ScriptedInput.h"
#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/fighters/EnemyController.h"
#include "game/fighters/PlayerController.h"
#include "game/fighters/VariableJoystick.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/UIController.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialJoystick.h"
#include "game/tutorial/TutorialPlayerController.h"

namespace {
// Time given to the end-of-level screens before a button is pressed, in real seconds.
constexpr float kButtonDelay = 1.0f;

// The head is looked up beside the fighter, under their shared parent. With no parent or no such
// child, the fighter's own position stands in, so callers get a usable target either way.
engine::Vector3 HeadOf(const HumanoidController& fighter) {
    engine::Transform* container = fighter.transform().parent();
    engine::Transform* head = container ? container->Find("Head") : nullptr;
    return head ? head->position() : fighter.transform().position();
}
}  // namespace

void AutoplayPilot::Awake() {
    _input = &engine::ScriptedInput::Install();
}

// Returns false, without touching the pointer, while the panel is hidden or has no button with a
// rectangle. Update then simply tries again next frame.
bool AutoplayPilot::Click(engine::GameObject* panel) {
    if (!panel || !panel->activeInHierarchy()) return false;
    auto* button = panel->GetComponentInChildren<engine::Button>();
    auto* rect = button ? button->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return false;
    const engine::Vector2 at = rect->rect().center();
    _input->PressAt(rect->LocalToScreen(at));
    _input->Release();
    return true;
}

void AutoplayPilot::Start() {
    if (GameManager* gm = GameManager::Instance()) _tally.Listen(*gm, [this](bool won) { Finish(won, false); });
}

void AutoplayPilot::OnDestroy() {
    // The listener registered in Start captures this pilot, so it has to go before the pilot does.
    _tally.StopListening();
}

// Box-Muller: two uniform draws give one normal value with deviation 1. They are separate
// statements to fix the order in which the generator is read.
float AutoplayPilot::Gaussian() {
    // Adding 1 keeps u1 above zero, where the logarithm would be infinite. The smallest u1, about
    // 1/16777216, limits the result to roughly 5.8 deviations, or 69 degrees at 12 degrees of
    // noise.
    const float u1 = (float(_noise.Next() >> 8) + 1.0f) / 16777217.0f;
    const float u2 = float(_noise.Next() >> 8) / 16777216.0f;
    return std::sqrt(-2.0f * std::log(u1)) * std::cos(2 * engine::Mathf::PI * u2);
}

float AutoplayPilot::Uniform() {
    // A float holds 24 bits exactly, so the largest value, 16777215/16777216, does not round up to
    // 1.
    return float(_noise.Next() >> 8) / 16777216.0f;
}

void AutoplayPilot::Finish(bool won, bool timedOut) {
    // When the tally refuses the end, phase and end time stay as they are, so the button delay is
    // not restarted.
    if (!_tally.End(won, timedOut, onResult)) return;
    _lastWon = won;
    _phase = Phase::Ended;
    _endedAt = engine::Time::unscaledTimeAsDouble();
    // The level may end in mid-hold; lifting the finger here keeps that drag from carrying over to
    // the button click.
    if (_input) _input->Release();
}

void AutoplayPilot::Update() {
    _tally.MeasureFrame();
    PlayerController* player = PlayerController::Instance();
    EnemyController* enemy = EnemyController::Instance();
    GameManager* gm = GameManager::Instance();
    TutorialPlayerController* tutorial = TutorialPlayerController::Instance();
    if (!gm || !((player && enemy) || tutorial)) return;

    if (_phase == Phase::Ended) {
        // Counted in real time, so slowed game time does not stretch the delay.
        if (engine::Time::unscaledTimeAsDouble() - _endedAt < kButtonDelay) return;
        if (_tally.played() >= levels) {
            if (onFinished) onFinished();
            // The phase stays Ended, so this branch runs again on later frames; clearing the
            // callback makes it fire once.
            onFinished = nullptr;
            return;
        }
        UIController* ui = UIController::Instance();
        if (!ui || !Click(_lastWon ? ui->_levelUpPanel.Get() : ui->_gameOverPanel.Get())) return;
        _phase = Phase::Waiting;
        _touchedThisLevel = false;
        _randomLaunchAt = -1;
        return;
    }

    _tally.CountHits();
    if (_tally.RunningLongerThan(giveUpSeconds)) {
        Finish(false, true);
        return;
    }

    if (tutorial) {
        UpdateTutorial(*tutorial, *gm);
        return;
    }
    // The player is not null here: without a tutorial, the check at the top required both
    // fighters.
    VariableJoystick* joystick = player->_joystick.Get();
    if (!joystick || !_input) return;
    // Recomputed each frame from the current screen size, and before Launch, which reads it. At
    // 1000 by 2000 pixels the default fractions give (500, 600).
    _pressPoint = {_pressAt.x * float(engine::Screen::width()), _pressAt.y * float(engine::Screen::height())};
    if (_phase == Phase::Holding) {
        if (!joystick->IsPointerDown()) {
            // The press was cancelled by a hit: lift the finger and try again.
            _input->Release();
            _phase = Phase::Waiting;
            return;
        }
        _input->DragTo(_pressPoint + _aim * _dragPixels);
        if (engine::Time::timeAsDouble() >= _holdUntil) {
            _input->Release();
            _phase = Phase::Waiting;
        }
        return;
    }
    if (!gm->IsGameStarted()) {
        // One touch per level is made before the game starts; later frames wait for the start
        // instead of pressing again.
        if (!_touchedThisLevel) {
            _touchedThisLevel = true;
            if (idle) {
                _input->PressAt(_pressPoint);
                _input->Release();
            } else {
                Launch();
            }
        }
        return;
    }
    if (idle || !player->CanShot || !joystick->IsEnabled() || joystick->IsPointerDown()) return;
    if (random) {
        // A launch is allowed: pick a moment for it, then wait for that moment.
        if (_randomLaunchAt < 0)
            _randomLaunchAt = engine::Time::timeAsDouble() + Uniform() * randomWaitSeconds;
        if (engine::Time::timeAsDouble() < _randomLaunchAt) return;
        _randomLaunchAt = -1;
    }
    Launch();
}

engine::Vector2 AutoplayPilot::LaunchDirection(const engine::Vector3& from, const engine::Vector3& head) {
    float angle = 0;
    if (random) {
        angle = Uniform() * 2 * engine::Mathf::PI;
    } else {
        const engine::Vector3 to = head - from;
        // A head up and to the right at equal distances gives 45 degrees; a noise value of 1 turns
        // that into 57 with the default 12 degrees.
        angle = std::atan2(to.y, to.x) + Gaussian() * aimNoiseDegrees * engine::Mathf::Deg2Rad;
    }
    return {std::cos(angle), std::sin(angle)};
}

void AutoplayPilot::Launch() {
    PlayerController* player = PlayerController::Instance();
    EnemyController* enemy = EnemyController::Instance();
    VariableJoystick* joystick = player ? player->_joystick.Get() : nullptr;
    if (!joystick || !enemy) return;
    _aim = LaunchDirection(player->transform().position(), HeadOf(*enemy));
    _input->PressAt(_pressPoint);
    _input->DragTo(_pressPoint + _aim * _dragPixels);
    // Game time here, matching the check in Update; the tutorial sets and checks the same field in
    // real time.
    _holdUntil = engine::Time::timeAsDouble() + holdSeconds;
    _phase = Phase::Holding;
}

std::optional<engine::Vector3> AutoplayPilot::ToEnemyHead(const HumanoidController& player) {
    EnemyController* enemy = EnemyController::Instance();
    if (!enemy) return std::nullopt;
    return HeadOf(*enemy) - player.transform().position();
}

std::optional<engine::Vector2> AutoplayPilot::TutorialAim(const TutorialPlayerController& player) {
    const TutorialController* tutorial = TutorialController::Instance();
    const TutorialJoystick* joystick = player._joystick.Get();
    if (!joystick) return std::nullopt;
    // Steps 0 to 3 follow the arrow and later ones aim freely. Without a controller the step
    // counts as 0.
    const int step = tutorial ? tutorial->MoveCount : 0;
    // A strike whose target is not in play yet (the head glows a moment after the jump) has no
    // arrow to follow: wait for it.
    if (step < 4) return joystick->TaughtDirection(step);
    // Free play: at the enemy's head, like any level.
    const std::optional<engine::Vector3> toHead = ToEnemyHead(player);
    if (!toHead) return std::nullopt;
    const engine::Vector3 to = *toHead;
    const float angle = std::atan2(to.y, to.x) + Gaussian() * aimNoiseDegrees * engine::Mathf::Deg2Rad;
    return engine::Vector2(std::cos(angle), std::sin(angle));
}

// The tutorial is played by following its arrow: the drag goes exactly where the arrow points
// (the joystick only takes a release close to it), and is kept on the arrow while held. Its
// timing is in real time, since the first strike is aimed in slow motion: the strike follows as
// soon as the head glows.
void AutoplayPilot::UpdateTutorial(TutorialPlayerController& player, GameManager& gm) {
    TutorialJoystick* joystick = player._joystick.Get();
    if (!joystick || !_input) return;
    _pressPoint = {_pressAt.x * float(engine::Screen::width()), _pressAt.y * float(engine::Screen::height())};
    const TutorialController* tutorial = TutorialController::Instance();
    const int step = tutorial ? tutorial->MoveCount : 0;
    if (_phase == Phase::Holding) {
        if (!joystick->IsEnabled()) {
            _input->Release();
            _phase = Phase::Waiting;
            return;
        }
        // A missing arrow keeps the last aim. In free play the aim stays as launched, since asking
        // again would draw new noise and shake the drag every frame.
        if (step < 4)
            if (auto aim = TutorialAim(player)) _aim = *aim;
        _input->DragTo(_pressPoint + _aim * _dragPixels);
        if (engine::Time::unscaledTimeAsDouble() >= _holdUntil) {
            _input->Release();
            _phase = Phase::Waiting;
            // No pause after the jump: the strike is taught in slow motion.
            _nextLaunchAt = engine::Time::unscaledTimeAsDouble() + (step == 0 ? 0 : kTutorialLaunchPause);
        }
        return;
    }
    if (idle) {
        if (!gm.IsGameStarted() && !_touchedThisLevel) {
            _touchedThisLevel = true;
            _input->PressAt(_pressPoint);
            _input->Release();
        }
        return;
    }
    if (gm.IsGameStarted() &&
        (engine::Time::unscaledTimeAsDouble() < _nextLaunchAt || !joystick->IsEnabled()))
        return;
    if (!gm.IsGameStarted() && _touchedThisLevel) return;
    auto aim = TutorialAim(player);
    if (!aim) return;
    // Set after an aim is found, so a frame without one does not use up the touch that starts the
    // level.
    _touchedThisLevel = true;
    _aim = *aim;
    _input->PressAt(_pressPoint);
    _input->DragTo(_pressPoint + _aim * _dragPixels);
    _holdUntil = engine::Time::unscaledTimeAsDouble() + holdSeconds;
    _phase = Phase::Holding;
}
