#pragma once
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "game/input/AbstractInputController.h"

// The primary pointer as tap, move and release (one event a frame), at positions in the camera's
// own frame flattened onto an x/z plane: x is the camera's right, z its up, y is 0.
class MouseInputController : public AbstractInputController {
    ENGINE_COMPONENT(MouseInputController)

    engine::Vector3 ConvertMousePositionToCameraSpace(engine::Vector3 mousePositionInScreenSpace) const;
    engine::Vector3 GetMouseWorldPosition() const;
    // Raises the release at the current pointer position, whatever the button does.
    void ForcedRelease();
    void Reset() override { IsInputEnabled = false; }

    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::Camera> _camera;
};
