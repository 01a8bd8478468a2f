#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "framework/core/Singleton.h"

// Maps screen points into the frame of the scene's camera (the main camera unless one is set).
class CameraProjector : public KelvoGames::Singleton<CameraProjector> {
    ENGINE_COMPONENT(CameraProjector)

    engine::Ref<engine::Camera> _camera;

    engine::Transform* CameraTransform() const;
    // The screen point taken `distance` units in front of the camera, in the camera's own axes
    // (x right, y up, z forward).
    engine::Vector3 ConvertMousePositionToCameraSpace(engine::Vector3 mousePositionInScreenSpace,
                                                      float distance) const;

    void Awake() override;
};
