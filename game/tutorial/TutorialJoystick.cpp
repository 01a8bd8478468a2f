/*
 * Lets a throw through only when the drag matches the current lesson. A press starts the game if
 * need be and shows the launch arrow, a drag turns that arrow, and a release is tested against the
 * controller's MoveCount; an accepted one tells the controller, raises the count and throws the
 * fighter, while a refused one leaves the step open for another try. Apart from the touches,
 * Update keeps the current target and points the hint arrow at it. Init has to supply the fighter
 * first, since without it no strike has an aim and each is refused.
 */
#include "game/tutorial/TutorialJoystick.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/fighters/PlayerArrow.h"
#include "game/flow/GameManager.h"
#include "game/fighters/HumanoidController.h"
#include "game/hud/ScreenWrongActionFeedback.h"
#include "game/sound/SoundManager.h"
#include "game/tutorial/TutorialArrow.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialPilot.h"

namespace {
constexpr float kZeroLength = 0.00001f;
// One second of game time takes five real ones, from the accepted jump until the accepted first
// strike sets the scale back to 1.
constexpr float kJumpTimeScale = 0.2f;
}  // namespace

engine::Transform* TutorialJoystick::FindTarget(const char* name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    return object ? &object->transform() : nullptr;
}

void TutorialJoystick::Start() {
    Joystick::Start();
    _tutorialArrow = TutorialArrow::Instance();
    _enemyTransform = FindTarget(kFirstTarget);
    if (background) fixedPosition = background->anchoredPosition;
    joystickType = JoystickType::Floating;
    SetMode(JoystickType::Floating);
}

void TutorialJoystick::Init(HumanoidController* controller) {
    _playerController = controller;
    _playerArrow = PlayerArrow::Instance();
}

// The cast goes sideways from the controller to the pilot interface: it gives null for a fighter
// that is no TutorialPilot and when there is no fighter, so callers test it.
TutorialPilot* TutorialJoystick::Pilot() const { return dynamic_cast<TutorialPilot*>(_playerController.Get()); }

// Zeroing the input also settles a finger still down: its drags are ignored and its release, at
// length 0, falls below kMinReleaseLength and does nothing.
void TutorialJoystick::DiableObject() {
    _isEnable = false;
    _pointerDown = false;
    _input = engine::Vector2::zero();
    if (handle) handle->anchoredPosition = engine::Vector2::zero();
}

engine::Vector2 TutorialJoystick::AimDirection(float lift) const {
    return AimDirection(_enemyTransform.Get(), lift);
}

std::optional<engine::Vector2> TutorialJoystick::TaughtDirection(int moveCount) const {
    auto strike = [&](float lift) -> std::optional<engine::Vector2> {
        const engine::Vector2 aim = AimDirection(lift);
        if (aim == engine::Vector2::zero()) return std::nullopt;
        return aim;
    };
    switch (moveCount) {
        case 0:
            return engine::Vector2(0, 1);
        case 1:
            return strike(kFirstStrikeLift);
        case 3:
            return strike(kSecondStrikeLift);
        default:
            return std::nullopt;
    }
}

// With the fighter at (0, 0), the target at (3, 0.5) on the same depth and a lift of 3.5, the
// difference is (3, 4), its length 5 and the aim (0.6, 0.8). A missing end or a length near zero
// gives zero, which avoids the division and tells callers there is no aim.
engine::Vector2 TutorialJoystick::AimDirection(const engine::Transform* target, float lift) const {
    const HumanoidController* player = _playerController.Get();
    if (!player || !target) return engine::Vector2::zero();
    const engine::Vector3 d = target->position() + engine::Vector3::up() * lift - player->transform().position();
    const float length = d.magnitude();
    return length > kZeroLength ? engine::Vector2(d.x / length, d.y / length) : engine::Vector2::zero();
}

float TutorialJoystick::AngleBetween(engine::Vector3 from, engine::Vector3 to) {
    return engine::Vector3::Angle(from.normalized(), to.normalized());
}

bool TutorialJoystick::Accepts(int moveCount, engine::Vector2 input) const {
    const engine::Vector3 along(input.x, input.y, 0);
    auto within = [&](engine::Vector3 aim, float degrees) {
        // The jump's limit is thus 9.999 degrees: input (0.17, 0.98) leans 9.8 degrees and passes,
        // (0.18, 0.98) leans 10.4 and fails. The input's length plays no part here; OnPointerUp
        // has tested it.
        return AngleBetween(aim, along) < degrees - kToleranceEdgeDegrees;
    };
    // The angle of a zero vector counts as 0, so a strike without an aim would pass in any
    // direction: the head glows only 0.1 s after the jump, and the second enemy appears only
    // with its stage. The target is looked up now, not as of the last frame.
    auto strike = [&](const char* name, float lift) {
        const engine::Vector2 aim = AimDirection(FindTarget(name), lift);
        return aim != engine::Vector2::zero() && within({aim.x, aim.y, 0}, kStrikeToleranceDegrees);
    };
    switch (moveCount) {
        case 0:
            return within(_jumpUpDirection, kJumpToleranceDegrees);
        case 1:
            return strike(kFirstTarget, kFirstStrikeLift);
        case 3:
            return strike(kSecondTarget, kSecondStrikeLift);
        default:
            // Step 2, the stage change, refuses every release; from 4 on any direction passes.
            return moveCount >= 4;
    }
}

void TutorialJoystick::Update() {
    // The Ref is empty until an arrow exists and again once its stage has been destroyed, so the
    // arrow is asked for anew.
    if (!_tutorialArrow) _tutorialArrow = TutorialArrow::Instance();
    TutorialController* tutorial = TutorialController::Instance();
    const int moveCount = tutorial ? tutorial->MoveCount : 0;
    TutorialArrow* arrow = _tutorialArrow.Get();
    const bool aiming = moveCount == 0 || moveCount == 1 || moveCount == 3;
    // Steps without a taught direction hide the arrow even while their target is not yet in the
    // scene (the second enemy appears only with its stage).
    if (!aiming) {
        if (arrow) arrow->gameObject().SetActive(false);
        if (moveCount > 1) _enemyTransform = FindTarget(kSecondTarget);
        return;
    }
    if (moveCount > 1)
        _enemyTransform = FindTarget(kSecondTarget);
    else if (!_enemyTransform)
        _enemyTransform = FindTarget(kFirstTarget);
    if (!_enemyTransform || !arrow) return;
    if (moveCount == 0)
        arrow->SetTransform({0, 1});
    else
        arrow->SetTransform(AimDirection(moveCount == 1 ? kFirstStrikeLift : kSecondStrikeLift));
}

void TutorialJoystick::OnPointerDown(engine::PointerEventData& eventData) {
    if (!_isEnable) return;
    GameManager* gm = GameManager::Instance();
    // The flag keeps a second press from starting the game again while IsGameStarted is still
    // false.
    if (gm && !gm->IsGameStarted() && !_calledGameStart) {
        _calledGameStart = true;
        gm->OnGameStart();
    }
    _pointerDown = true;
    if (PlayerArrow* arrow = _playerArrow.Get()) arrow->SetObjectState(true, 0.1f);
    if (TutorialPilot* pilot = Pilot()) pilot->JoysticTouched(true);
    if (joystickType != JoystickType::Fixed && background) {
        background->anchoredPosition = ScreenPointToAnchoredPosition(eventData.position);
        ShowBackground(true);
    }
    Joystick::OnPointerDown(eventData);
}

void TutorialJoystick::OnDrag(engine::PointerEventData& eventData) {
    if (!_isEnable || !_pointerDown) return;
    if (PlayerArrow* arrow = _playerArrow.Get()) arrow->SetTransform(*this);
    if (_moveCount > 1)
        if (HumanoidController* player = _playerController.Get()) player->RotateToDirection(player->RotateSpeed());
    Joystick::OnDrag(eventData);
}

void TutorialJoystick::HandleInput(float magnitude, engine::Vector2 normalised, engine::Vector2 radius) {
    // Applies to the Dynamic type, which Start does not choose. The background trails the finger
    // by the excess: with threshold 1, magnitude 1.25 and radius 100 it moves 25 units along the
    // drag.
    if (joystickType == JoystickType::Dynamic && magnitude > moveThreshold && background) {
        const engine::Vector2 difference = normalised * (magnitude - moveThreshold);
        background->anchoredPosition = background->anchoredPosition + engine::Vector2::Scale(difference, radius);
    }
    Joystick::HandleInput(magnitude, normalised, radius);
}

// Leaves the step and the time scale alone, so after a refused first strike the game still runs
// slowed.
void TutorialJoystick::Reject(engine::PointerEventData& eventData, int moveCount) {
    Joystick::OnPointerUp(eventData);
    // The launch arrow would stay frozen on the aim that was refused. The finger still counts as
    // down and the fighter keeps hanging in the air, so the move can be tried again.
    if (PlayerArrow* arrow = _playerArrow.Get()) arrow->SetObjectState(false, 0.1f);
    // Only a move in the wrong direction is wrong; during the stage change nothing is asked.
    const bool taught = moveCount == 0 || moveCount == 1 || moveCount == 3;
    if (taught) {
        SoundManager::PlayMoveRejected();
        if (ScreenWrongActionFeedback* feedback = ScreenWrongActionFeedback::Instance())
            feedback->ShowAndHide();
    }
}

void TutorialJoystick::OnPointerUp(engine::PointerEventData& eventData) {
    // A short drag keeps everything as it is, the fighter still braking, until the next touch.
    if (_input.magnitude() < kMinReleaseLength) return;
    TutorialController* tutorial = TutorialController::Instance();
    // Kept from before the count goes up, as the choice between ThrowJump and Throw below still
    // needs the step that was played.
    const int moveCount = tutorial ? tutorial->MoveCount : 0;
    if (!Accepts(moveCount, _input)) {
        Reject(eventData, moveCount);
        return;
    }
    SoundManager::PlayMoveAccepted();
    if (moveCount == 0) {
        engine::Time::SetTimeScale(kJumpTimeScale);
        if (tutorial) tutorial->FirstJump();
    } else if (moveCount == 1) {
        engine::Time::SetTimeScale(1);
        if (tutorial) tutorial->FirstHit();
    }
    // Takes 0 to 1 and 1 to 2; the controller itself goes from 2 to 3 when it swaps the stages,
    // and the second strike gives 4.
    if (tutorial) ++tutorial->MoveCount;
    if (!_isEnable || !_pointerDown) return;
    _pointerDown = false;
    if (PlayerArrow* arrow = _playerArrow.Get()) arrow->SetObjectState(false, 0.1f);
    if (HumanoidController* player = _playerController.Get()) {
        TutorialPilot* pilot = Pilot();
        if (pilot) pilot->JoysticTouched(false);
        if (moveCount == 0 && pilot)
            pilot->ThrowJump();
        else
            player->Throw();
    }
    if (joystickType != JoystickType::Fixed) ShowBackground(false);
    // Comes last, so the stick is reset only after the throw.
    Joystick::OnPointerUp(eventData);
}
