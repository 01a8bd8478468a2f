/*
 * Shifts the camera along its own axes from the local position saved in Awake, so refitting on
 * each Update starts from the same base and the shifts do not add up.
 */
#include "game/cameras/CameraAspectRatioScaler.h"

#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

using namespace engine;

void CameraAspectRatioScaler::Awake() {
    _camera = Camera::main();
    _originPosition = transform().localPosition();
    Fit();
}

void CameraAspectRatioScaler::Update() {
    if (_alwaysUpdate) Fit();
}

void CameraAspectRatioScaler::Fit() {
    if (_referenceResolution.x == 0 || _referenceResolution.y == 0) return;
    const float aspect = _camera ? _camera->aspect() : Screen::aspect();
    if (aspect <= 0) return;
    // Zero at the reference shape. A 16 by 9 reference on a 4:3 screen gives 1 - 1.78 / 1.33 =
    // -0.33, a step backwards.
    const float k = 1 - (_referenceResolution.x / _referenceResolution.y) / aspect;
    const Transform& t = transform();
    transform().SetLocalPosition(_originPosition + t.forward() * (k * _zoomFactor.z) +
                                 t.right() * (k * _zoomFactor.x) + t.up() * (k * _zoomFactor.y));
}
