/*
 * Runs between the control's tap and release, reading the raw stick in every physics step:
 * sideways pull becomes spin and the other axis becomes speed along the body's heading. Both are
 * set as velocities, so the body moves through the physics step and not by writing its transform.
 */
#include "game/input/ThirdPersonMovement.h"

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/physics/ForceMode.h"
#include "engine/time/Time.h"
#include "framework/utilities/QuaternionUtil.h"
#include "game/input/GroundProbe.h"

using namespace engine;

namespace {
// Zero counts as positive; the curve's value at 0 then decides whether a centred stick does
// anything.
float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }
}  // namespace

void ThirdPersonMovement::Awake() {
    SetMovementEnabled(false);
    _tapId = _releaseId = 0;
    if (!_thirdPersonControl) return;
    _tapId = _thirdPersonControl->MouseTapEvent.Subscribe([this](Vector3) { SetMovementEnabled(true); });
    _releaseId = _thirdPersonControl->MouseReleaseEvent.Subscribe([this](Vector3) { OnRelease(); });
}

void ThirdPersonMovement::OnDestroy() {
    if (!_thirdPersonControl) return;
    _thirdPersonControl->MouseTapEvent.Unsubscribe(_tapId);
    _thirdPersonControl->MouseReleaseEvent.Unsubscribe(_releaseId);
}

void ThirdPersonMovement::OnRelease() {
    SetMovementEnabled(false);
    // Probed before the body check, so IsGrounded is refreshed on release even without a body.
    _grounded = GroundProbe::IsGrounded(transform(), _groundedLength, _groundedLayer);
    if (!_rigidbody) return;
    _rigidbody->SetVelocity({0, _grounded ? 0 : _rigidbody->velocity().y, 0});
    _rigidbody->SetAngularVelocity(Vector3::zero());
}

void ThirdPersonMovement::FixedUpdate() {
    if (!_thirdPersonControl || !_rigidbody) return;
    // Kept current while driving, so readers of IsGrounded need not wait for the release.
    _grounded = GroundProbe::IsGrounded(transform(), _groundedLength, _groundedLayer);
    const Vector3 stick = _thirdPersonControl->UIJoystickDirection();
    // HasMoved looks at the arrow, which ignores backward pull, so reversing straight back leaves
    // the spin untouched.
    if (_thirdPersonControl->HasMoved()) Turn(stick.x);
    Move(stick.y);
}

void ThirdPersonMovement::Turn(float x) {
    // The curve takes the size of the pull and the sign is put back afterwards, so one curve
    // serves left and right. With the defaults, half a pull gives 0.5 * 5 = 2.5 degrees.
    const float angle = Sign(x) * _speedFactor.Evaluate(std::abs(x)) * _maxRotateAngle;
    const Quaternion current = _rigidbody->rotation();
    const Quaternion target = current * Quaternion::Euler(0, angle, 0);
    // The exponential makes the share depend on the step length: at 0.02 seconds and a rotation
    // speed of 35 it is 1 - exp(-0.7), about 0.5, so a 5 degree target yields about 2.5.
    const Quaternion blended =
        Quaternion::Slerp(current, target, 1 - std::exp(-Time::fixedDeltaTime() * _rotationSpeed));
    float theta;
    Vector3 axis;
    KelvoGames::QuaternionUtil::ShortestRotation(blended, current).ToAngleAxis(theta, axis);
    // The turn's degrees are the spin's radians per second: the tuning of the rotation speed and
    // angle is made for that.
    _rigidbody->SetAngularVelocity({0, Sign(x) * theta, 0});
}

void ThirdPersonMovement::Move(float y) {
    // With the defaults, a pull of -0.5 gives -1 unit per second, which is reverse at half speed.
    const float s = Sign(y) * _speedFactor.Evaluate(std::abs(y)) * _speed;
    const Vector3 f = _rigidbody->rotation() * Vector3::forward();
    const Vector3 v = _rigidbody->velocity();
    // Cancels the present horizontal velocity and adds the wanted one, so sideways drift ends
    // within the step; vertical speed is left alone. The heading is not levelled, so a body
    // pitched up or down runs slower across the ground.
    _rigidbody->AddForce({s * f.x - v.x, 0, s * f.z - v.z}, ForceMode::VelocityChange);
}
