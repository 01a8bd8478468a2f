/*
 * Enables itself on the control's tap and disables itself on its release, so FixedUpdate steers
 * only during a gesture. Each step reads the control's current state instead of handling move
 * events, so a finger held still keeps the body running.
 */
#include "game/input/JoystickMovement.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/ForceMode.h"
#include "game/input/GroundProbe.h"

using namespace engine;

namespace {
constexpr float kTurnFraction = 0.2f;  // of the remaining turn, per physics step
}

void JoystickMovement::Awake() {
    SetMovementEnabled(false);
    _tapId = _releaseId = 0;
    if (!_joystickControl) return;
    _tapId = _joystickControl->MouseTapEvent.Subscribe([this](Vector3) { SetMovementEnabled(true); });
    _releaseId = _joystickControl->MouseReleaseEvent.Subscribe([this](Vector3) { OnRelease(); });
}

void JoystickMovement::OnDestroy() {
    if (!_joystickControl) return;
    _joystickControl->MouseTapEvent.Unsubscribe(_tapId);
    _joystickControl->MouseReleaseEvent.Unsubscribe(_releaseId);
}

void JoystickMovement::OnRelease() {
    SetMovementEnabled(false);
    if (!_rigidbody) return;
    // On the ground the vertical speed is cleared too, so the body stops dead.
    const bool grounded = GroundProbe::IsGrounded(transform(), _groundedLength, _groundedLayer);
    // A body in the air keeps falling or rising; only its run stops.
    _rigidbody->SetVelocity({0, grounded ? 0 : _rigidbody->velocity().y, 0});
    _rigidbody->SetAngularVelocity(Vector3::zero());
}

void JoystickMovement::FixedUpdate() {
    if (!_joystickControl || !_rigidbody) return;
    const JoystickControl& control = *_joystickControl;
    const Vector3 direction = control.Direction();
    // A barely pulled stick may have a zero direction, which gives no heading to look along, so
    // the body keeps its rotation until the pull passes the control's minimum distance.
    if (control.HasMoved()) {
        const Quaternion look = Quaternion::LookRotation(direction, Vector3::up());
        // A fixed share of what is left eases the turn out: with 90 degrees to go, the first step
        // turns 18 and the next 14.4.
        transform().SetRotation(Quaternion::Slerp(transform().rotation(), look, kTurnFraction));
    }
    // With the default curve and speed, an arrow at half the radius gives 0.5 * 2 = 1 unit per
    // second. A negative result counts as standing still.
    const float s = std::max(0.0f, _speedFactor.Evaluate(control.DistanceFactor()) * _speed);
    const Vector3 v = _rigidbody->velocity();
    // Adding the difference between wanted and present velocity reaches the wanted run in one
    // step, whatever the mass. Vertical speed is left out, so falling goes on undisturbed.
    _rigidbody->AddForce(direction * s - Vector3(v.x, 0, v.z), ForceMode::VelocityChange);
}
