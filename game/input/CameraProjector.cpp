/*
 * Projects a screen point into the world at a given depth, then takes it back into the camera's
 * own frame, so the result doesn't change as the camera moves or turns.
 */
#include "game/input/CameraProjector.h"

#include "engine/core/Transform.h"

using namespace engine;

void CameraProjector::Awake() {
    Singleton::Awake();
    if (!_camera) _camera = Camera::main();
}

Transform* CameraProjector::CameraTransform() const { return _camera ? &_camera->transform() : nullptr; }

Vector3 CameraProjector::ConvertMousePositionToCameraSpace(Vector3 screen, float distance) const {
    if (!_camera) return Vector3::zero();
    const Vector3 world = _camera->ScreenToWorldPoint({screen.x, screen.y, distance});
    return _camera->transform().InverseTransformPoint(world);
}
