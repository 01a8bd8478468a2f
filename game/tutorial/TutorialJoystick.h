#pragma once
#include <optional>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/packages/Joystick.h"
#include "game/fighters/ModeJoystick.h"
#include "game/fighters/VariableJoystick.h"

class HumanoidController;
class PlayerArrow;
class TutorialArrow;
class TutorialPilot;

// The launch joystick of the tutorial level. It handles touches like the game's launch joystick,
// but each release is tested against the tutorial step: only a full-length drag in the taught
// direction throws the fighter and advances the step. Every frame it aims the tutorial arrow at
// the current target ("EnemyHead" for the first strike, "enemy 2" for the second).
class TutorialJoystick : public ModeJoystick {
    ENGINE_COMPONENT(TutorialJoystick)

    // A release shorter than this is ignored altogether.
    static constexpr float kMinReleaseLength = 0.9f;
    static constexpr float kJumpToleranceDegrees = 10;
    static constexpr float kStrikeToleranceDegrees = 5;
    // A release this close to a tolerance counts as on it, and is refused: an exact 10 degrees
    // can come out of the arc cosine a hair below 10.
    static constexpr float kToleranceEdgeDegrees = 1e-3f;
    // Heights above the targets that the strikes aim at (a launch falls on its way).
    static constexpr float kFirstStrikeLift = 3.5f;
    static constexpr float kSecondStrikeLift = 3.0f;
    static constexpr const char* kFirstTarget = "EnemyHead";
    static constexpr const char* kSecondTarget = "enemy 2";

    void Start() override;
    void Update() override;

    void Init(HumanoidController* controller);
    void EnableObject() { _isEnable = true; }
    void DiableObject();
    float MoveThreshold() const { return moveThreshold; }
    void SetMoveThreshold(float value) { moveThreshold = value < 0 ? -value : value; }

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    // The unit direction from the fighter to the point `lift` above the current target, or zero.
    engine::Vector2 AimDirection(float lift) const;
    // The drag the tutorial's arrow teaches at step `moveCount`: straight up for the jump, at the
    // point above the current target for a strike. Nothing while no release counts (the stage
    // changing, a strike whose target is not in play yet) and after the tutorial.
    std::optional<engine::Vector2> TaughtDirection(int moveCount) const;
    // Whether a release with this input is accepted at this tutorial step. A strike step whose
    // target is not in play (missing, inactive, or right at the fighter) accepts nothing.
    bool Accepts(int moveCount, engine::Vector2 input) const;
    // The angle between two directions in degrees; 0 when either is (nearly) zero.
    static float AngleBetween(engine::Vector3 from, engine::Vector3 to);

    bool IsEnabled() const { return _isEnable; }
    bool IsPointerDown() const { return _pointerDown; }

    float moveThreshold = 1;
    engine::Vector3 _jumpUpDirection{0, 1, 0};
    engine::Ref<HumanoidController> _playerController;
    engine::Ref<engine::Transform> _enemyTransform;
    engine::Ref<PlayerArrow> _playerArrow;
    engine::Ref<TutorialArrow> _tutorialArrow;
    bool _isEnable = true;
    bool _pointerDown = false;
    bool _calledGameStart = false;
    // Turning the fighter while dragging is kept for the later steps, but no step enables it.
    int _moveCount = 0;

protected:
    void HandleInput(float magnitude, engine::Vector2 normalised, engine::Vector2 radius) override;

private:
    TutorialPilot* Pilot() const;
    static engine::Transform* FindTarget(const char* name);
    engine::Vector2 AimDirection(const engine::Transform* target, float lift) const;
    // A refused release: the handle recentres, the launch arrow goes and the screen flashes.
    void Reject(engine::PointerEventData& eventData, int moveCount);
};
