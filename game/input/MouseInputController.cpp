/*
 * Polls button 0 once a frame and passes the converted pointer position to the tap, move or
 * release handler. The press is tested first, so the frame in which the button goes down gives a
 * tap and no move.
 */
#include "game/input/MouseInputController.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {
constexpr float kPlaneDepth = 20;
}

void MouseInputController::Awake() { _camera = Camera::main(); }

Vector3 MouseInputController::ConvertMousePositionToCameraSpace(Vector3 screen) const {
    if (!_camera) return Vector3::zero();
    // The point is taken on a plane 20 units ahead and brought back into the camera's frame, so
    // moving or turning the camera does not shift the result for a still pointer.
    const Vector3 world = _camera->ScreenToWorldPoint({screen.x, screen.y, kPlaneDepth});
    const Vector3 local = _camera->transform().InverseTransformPoint(world);
    return {local.x, 0, local.y};
}

Vector3 MouseInputController::GetMouseWorldPosition() const {
    return ConvertMousePositionToCameraSpace(Input::mousePosition());
}

// Unlike Update, this does not check IsInputEnabled, so a gesture can still be ended after input
// is switched off.
void MouseInputController::ForcedRelease() { OnRelease(GetMouseWorldPosition()); }

void MouseInputController::Update() {
    if (!IsInputEnabled) return;
    if (Input::GetMouseButtonDown(0))
        OnTap(GetMouseWorldPosition());
    else if (Input::GetMouseButton(0))
        OnMove(GetMouseWorldPosition());
    else if (Input::GetMouseButtonUp(0))
        OnRelease(GetMouseWorldPosition());
}
