#pragma once
#include "engine/tween/Tween.h"
#include "game/fighters/HumanoidController.h"
#include "game/tutorial/TutorialPilot.h"

class TutorialJoystick;

// The player's fighter of the tutorial level, driven by the tutorial joystick. Like the game's
// player it brakes while the joystick is held and is thrown along the input on an accepted
// release, but it has no shot cool-down, and a bounce or a shockwave does not release the
// joystick. `Instance()` is set only while the tutorial level is loaded, which is how the rest of
// the game tells that level apart.
class TutorialPlayerController : public HumanoidController, public TutorialPilot {
    ENGINE_COMPONENT(TutorialPlayerController)

    static TutorialPlayerController* Instance() { return _instance.Get(); }

    TutorialPlayerController();
    TutorialPlayerController(const TutorialPlayerController& other) = default;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Throw() override { Throw(_throwForce); }
    // Thrown along the input with this force at full length.
    void Throw(float force);
    void ThrowJump() override { Throw(_jumpForce); }
    void RotateToDirection(float rotateSpeed) override;
    void Hited() override;
    void Win() override;

    void JoysticTouched(bool state) override { _joysticTouched = state; }
    bool IsJoysticTuched() const { return _joysticTouched; }

    engine::Ref<TutorialJoystick> _joystick;
    bool _joysticTouched = false;
    bool _jumpDirection = true;
    // The taught jump is thrown with this force instead: it keeps the fighter in view, under
    // the HUD, while the strike is aimed in slow motion.
    float _jumpForce = 40000;

private:
    engine::Tween _enableJoystickCall;
    static inline engine::Ref<TutorialPlayerController> _instance;
};
