#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

// Keeps the camera `distance` from a loosely followed focus point, looking at it from two orbit
// angles. The "Vertical" and "Horizontal" axes turn it; left alone for `alignDelay` seconds it
// swings behind the focus's direction of travel.
class OrbitCamera : public engine::Behaviour {
    ENGINE_COMPONENT(OrbitCamera)

    engine::Ref<engine::Transform> focus;
    float distance = 5;          // 1 .. 30
    float focusRadius = 1;       // >= 0; 0 pins the point to the object
    float focusCentering = 0.5f; // 0 .. 1: fraction of the offset kept after one second
    engine::Vector2 orbitAngles{45, 0};
    float rotationSpeed = 90;    // 1 .. 360
    float minVerticalAngle = -30;
    float maxVerticalAngle = 60;
    float alignDelay = 5;
    float alignSmoothRange = 45; // 0 .. 90

    // Heading in [0, 360) of a unit direction in the x/z plane (x, z).
    static float GetAngle(engine::Vector2 direction);
    engine::Vector3 FocusPoint() const { return focusPoint; }

    void Awake() override;
    void LateUpdate() override;

private:
    void UpdateFocusPoint();
    bool ManualRotation();
    bool AutomaticRotation();

    engine::Vector3 focusPoint;
    engine::Vector3 previousFocusPoint;
    float lastManualRotationTime = 0;
};
