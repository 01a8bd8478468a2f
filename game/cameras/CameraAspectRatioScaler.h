#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

// Pushes the camera back or forward (and sideways, per `_zoomFactor`) so that a scene framed for
// the reference screen shape still fits: a screen narrower than the reference backs it away.
class CameraAspectRatioScaler : public engine::Behaviour {
    ENGINE_COMPONENT(CameraAspectRatioScaler)

    engine::Vector2 _referenceResolution;
    engine::Vector3 _zoomFactor{1, 1, 1};
    bool _alwaysUpdate = false;

    void Awake() override;
    void Update() override;

private:
    void Fit();

    engine::Ref<engine::Camera> _camera;
    engine::Vector3 _originPosition;
};
