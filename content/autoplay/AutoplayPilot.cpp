#include "content/autoplay/AutoplayPilot.h"

#include <cmath>
#include <cstdio>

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

namespace {
// Time given to the end-of-level screens before a button is pressed, in real seconds.
constexpr float kButtonDelay = 1.0f;

engine::Vector3 HeadOf(const HumanoidController& fighter) {
    engine::Transform* container = fighter.transform().parent();
    engine::Transform* head = container ? container->Find("Head") : nullptr;
    return head ? head->position() : fighter.transform().position();
}
}  // namespace

std::string AutoplayResult::Line() const {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "level=%d outcome=%s seconds=%.2f dealt=%d taken=%d", level,
                  timedOut ? "timeout" : (won ? "won" : "lost"), double(seconds), dealt, taken);
    return buffer;
}

void AutoplayPilot::Awake() {
    _input = &engine::ScriptedInput::Install();
}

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
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    _startSub = gm->LevelStartEvent().Subscribe([this](int level) {
        _levelRunning = true;
        _levelStartTime = engine::Time::time();
        _current = AutoplayResult{};
        _current.level = level;
    });
    _completedSub = gm->LevelCompletedEvent().Subscribe([this](int) { Finish(true, false); });
    _failSub = gm->LevelFailEvent().Subscribe([this](int) { Finish(false, false); });
}

void AutoplayPilot::OnDestroy() {
    if (GameManager* gm = GameManager::Instance()) {
        gm->LevelStartEvent().Unsubscribe(_startSub);
        gm->LevelCompletedEvent().Unsubscribe(_completedSub);
        gm->LevelFailEvent().Unsubscribe(_failSub);
    }
}

float AutoplayPilot::Gaussian() {
    const float u1 = (float(_noise.Next() >> 8) + 1.0f) / 16777217.0f;
    const float u2 = float(_noise.Next() >> 8) / 16777216.0f;
    return std::sqrt(-2.0f * std::log(u1)) * std::cos(2 * engine::Mathf::PI * u2);
}

void AutoplayPilot::CountHits() {
    PlayerController* player = PlayerController::Instance();
    EnemyController* enemy = EnemyController::Instance();
    if (!player || !enemy) return;
    const float playerHealth = player->HealthController()->GetHealth();
    const float enemyHealth = enemy->HealthController()->GetHealth();
    if (_levelRunning) {
        if (playerHealth < _playerHealth) ++_current.taken;
        if (enemyHealth < _enemyHealth) ++_current.dealt;
    }
    _playerHealth = playerHealth;
    _enemyHealth = enemyHealth;
}

void AutoplayPilot::Finish(bool won, bool timedOut) {
    if (!_levelRunning) return;
    // The hit that ended the level has not been counted yet.
    CountHits();
    _levelRunning = false;
    _current.won = won;
    _current.timedOut = timedOut;
    _current.seconds = engine::Time::time() - _levelStartTime;
    _lastWon = won;
    ++_played;
    if (onResult) onResult(_current);
    _phase = Phase::Ended;
    _endedAt = engine::Time::unscaledTime();
    if (_input) _input->Release();
}

void AutoplayPilot::Update() {
    PlayerController* player = PlayerController::Instance();
    EnemyController* enemy = EnemyController::Instance();
    GameManager* gm = GameManager::Instance();
    if (!gm || !player || !enemy) return;

    if (_phase == Phase::Ended) {
        if (engine::Time::unscaledTime() - _endedAt < kButtonDelay) return;
        if (_played >= levels) {
            if (onFinished) onFinished();
            onFinished = nullptr;
            return;
        }
        UIController* ui = UIController::Instance();
        if (!ui || !Click(_lastWon ? ui->_levelUpPanel.Get() : ui->_gameOverPanel.Get())) return;
        _phase = Phase::Waiting;
        _touchedThisLevel = false;
        return;
    }

    CountHits();
    if (_levelRunning && engine::Time::time() - _levelStartTime > giveUpSeconds) {
        Finish(false, true);
        return;
    }

    VariableJoystick* joystick = player->_joystick.Get();
    if (!joystick || !_input) return;
    _pressPoint = {_pressAt.x * float(engine::Screen::width()), _pressAt.y * float(engine::Screen::height())};
    if (_phase == Phase::Holding) {
        if (!joystick->IsPointerDown()) {
            // The press was cancelled by a hit: lift the finger and try again.
            _input->Release();
            _phase = Phase::Waiting;
            return;
        }
        _input->DragTo(_pressPoint + _aim * _dragPixels);
        if (engine::Time::time() >= _holdUntil) {
            _input->Release();
            _phase = Phase::Waiting;
        }
        return;
    }
    if (!gm->IsGameStarted()) {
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
    if (!idle && player->CanShot && joystick->IsEnabled() && !joystick->IsPointerDown()) Launch();
}

void AutoplayPilot::Launch() {
    PlayerController* player = PlayerController::Instance();
    EnemyController* enemy = EnemyController::Instance();
    VariableJoystick* joystick = player ? player->_joystick.Get() : nullptr;
    if (!joystick || !enemy) return;
    const engine::Vector3 to = HeadOf(*enemy) - player->transform().position();
    const float angle = std::atan2(to.y, to.x) + Gaussian() * aimNoiseDegrees * engine::Mathf::Deg2Rad;
    _aim = {std::cos(angle), std::sin(angle)};
    _input->PressAt(_pressPoint);
    _input->DragTo(_pressPoint + _aim * _dragPixels);
    _holdUntil = engine::Time::time() + holdSeconds;
    _phase = Phase::Holding;
}
