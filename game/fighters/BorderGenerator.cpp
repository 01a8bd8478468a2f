#include "game/fighters/BorderGenerator.h"

#include "engine/core/World.h"
#include "game/flow/CameraController.h"

void BorderGenerator::Awake() {
    _instance = this;
    _camera = engine::Camera::main();
    // Cameras register when enabled; at scene creation that may not have happened yet.
    if (!_camera)
        for (engine::Camera* camera : engine::FindObjectsOfType<engine::Camera>())
            if (camera->CompareTag(engine::Camera::kMainCameraTag)) _camera = camera;
    // The walls follow the arena camera's framing, wherever the real camera is now.
    if (CameraController* cameras = CameraController::Instance())
        if (_camera && cameras->MainCamera()) _camera->transform().SetPosition(cameras->MainCameraPosition());
    GenerateBorder();
}

void BorderGenerator::Place(engine::Vector3 position, engine::Vector3 scale) {
    if (!_border) return;
    engine::GameObject& wall =
        engine::Instantiate(*_border, position, engine::Quaternion::identity(), &transform());
    wall.transform().SetLocalScale(scale);
    wall.SetTag("wall");
}

void BorderGenerator::GenerateBorder() {
    engine::Camera* camera = _camera.Get();
    if (!camera) return;
    const float depth = kWallPlane - camera->transform().position().z;
    const float halfWidth = float(camera->pixelWidth() / 2);
    const float halfHeight = float(camera->pixelHeight() / 2);
    const engine::Vector3 left = camera->ScreenToWorldPoint({0, halfHeight, depth});
    const engine::Vector3 right =
        camera->ScreenToWorldPoint({float(camera->pixelWidth()), halfHeight, depth});
    const engine::Vector3 top = camera->ScreenToWorldPoint({halfWidth, float(camera->pixelHeight()), depth});
    Place(left + engine::Vector3(-kSideOffset, 0, 0), {2, 40, 2});
    Place(right + engine::Vector3(kSideOffset, 0, 0), {2, 40, 2});
    Place(top, {40, 2, 2});
}
