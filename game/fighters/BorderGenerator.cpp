#include "game/fighters/BorderGenerator.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/flow/CameraController.h"
#include "game/flow/PlayArea.h"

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
}

void BorderGenerator::Place(engine::Vector3 scale, engine::Vector3 face, engine::Vector3 inward) {
    if (!_border) return;
    const auto* box = _border->GetComponent<engine::BoxCollider>();
    const engine::Vector3 size = box ? box->size() : engine::Vector3::one();
    const engine::Vector3 half{size.x * scale.x * 0.5f, size.y * scale.y * 0.5f, size.z * scale.z * 0.5f};
    const engine::Vector3 centre = face - engine::Vector3::Scale(inward, half);
    engine::GameObject& wall =
        engine::Instantiate(*_border, centre, engine::Quaternion::identity(), &transform());
    wall.transform().SetLocalScale(scale);
    wall.SetTag("wall");
}

void BorderGenerator::GenerateBorder() {
    if (!_camera) return;
    const std::optional<engine::Rect> area = PlayArea::Visible();
    if (!area) return;
    const float left = area->x + kInset, right = area->x + area->width - kInset;
    const float top = area->y + area->height - kInset;
    const float middle = area->y + area->height * 0.5f;
    _leftBorder = left;
    _rightBorder = right;
    _topBorder = top;
    // The side walls reach well past the ceiling and below the ground, whatever the screen's shape.
    const auto* box = _border ? _border->GetComponent<engine::BoxCollider>() : nullptr;
    const float sideScale = (area->height + kOverreach) / (box ? box->size().y : 1.0f);
    Place({2, sideScale, 2}, {left, middle, 0}, {1, 0, 0});
    Place({2, sideScale, 2}, {right, middle, 0}, {-1, 0, 0});
    Place({40, 2, 2}, {area->x + area->width * 0.5f, top, 0}, {0, -1, 0});
}
