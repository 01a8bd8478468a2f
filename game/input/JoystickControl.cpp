/*
 * Turns the input controller's pointer events into stick state and raises its own events from it.
 * The press decides whether the whole gesture counts, and moves and the release follow that
 * decision. Each handler updates the state before raising its event, so subscribers read the
 * direction and arrow that belong to that event.
 */
#include "game/input/JoystickControl.h"

#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "game/input/PointerHelper.h"

using namespace engine;

// Lengths up to 0.00001 give zero rather than a division by almost nothing, so a resting stick has
// no direction.
Vector3 JoystickControl::Normalised(Vector3 v) {
    const float m = v.magnitude();
    return m > 0.00001f ? v * (1 / m) : Vector3::zero();
}

void JoystickControl::Awake() {
    if (Camera* camera = Camera::main()) _cameraTransform = camera->transform();
    Reset();
    _tapId = _moveId = _releaseId = 0;
    if (!_inputController) return;
    _tapId = _inputController->MouseTapEvent.Subscribe([this](Vector3 p) {
        _hearing = HearsPress();
        if (_hearing) OnTap(p);
    });
    _moveId = _inputController->MouseMoveEvent.Subscribe([this](Vector3 p) {
        if (_hearing) OnMove(p);
    });
    _releaseId = _inputController->MouseReleaseEvent.Subscribe([this](Vector3 p) {
        if (!_hearing) return;
        _hearing = false;
        OnRelease(p);
    });
}

bool JoystickControl::HearsPress() const {
    return !PointerHelper::PressBeganOnUi();
}

void JoystickControl::OnDestroy() {
    if (!_inputController) return;
    _inputController->MouseTapEvent.Unsubscribe(_tapId);
    _inputController->MouseMoveEvent.Unsubscribe(_moveId);
    _inputController->MouseReleaseEvent.Unsubscribe(_releaseId);
}

void JoystickControl::Reset() {
    _direction = Vector3::zero();
    _arrowVector = Vector3::zero();
}

// Puts the base one radius behind the pointer, against the arrow. With a radius of 1.25, a base at
// x 0 and the pointer at x 3, it moves to 1.75; a zero arrow puts it right at the pointer.
void JoystickControl::CalculateTapPosition() { _basePosition = _currentPosition - Normalised(_arrowVector) * _maxDistance; }

void JoystickControl::ResetJoystick(Vector3 p) {
    _currentPosition = p;
    // The arrow must be zero before the base is placed, or the base would land a radius away from
    // the pointer.
    Reset();
    CalculateTapPosition();
}

void JoystickControl::OnTap(Vector3 p) {
    ResetJoystick(p);
    MouseTapEvent.Raise(p);
}

void JoystickControl::UpdateArrow(Vector3 p) {
    _arrowVector = {p.x - _basePosition.x, 0, p.z - _basePosition.z};
    // Only the direction is turned by the camera's yaw; the arrow stays in input-plane axes, where
    // the base and pointer are measured.
    const float yaw = _cameraTransform ? _cameraTransform->eulerAngles().y : 0.0f;
    _direction = Quaternion::AngleAxis(yaw, Vector3::up()) * Normalised(_arrowVector);
}

void JoystickControl::OnMove(Vector3 p) {
    _currentPosition = p;
    UpdateArrow(p);
    // The base trails the finger at the radius; the long arrow stands until the next event.
    if (_arrowVector.magnitude() > _maxDistance) CalculateTapPosition();
    MouseMoveEvent.Raise(p);
}

void JoystickControl::OnRelease(Vector3 p) {
    ResetJoystick(p);
    MouseReleaseEvent.Raise(p);
}
