#pragma once
// Camera: how the world maps onto the screen.
//
// Conventions (the game is side-view): the camera looks along its transform's forward (+z of its
// rotation), x is screen right, y screen up. The default main camera of a side-view scene sits at
// (0, y, -10) with the identity rotation, looking along +z at the fighters in the x/y plane, so
// world +x is screen right and world +y is screen up.
//
// Points:
// - screen: pixels, origin bottom-left (see Screen); z is the distance in front of the camera
//   along its forward axis, in world units.
// - viewport: (0, 0) bottom-left to (1, 1) top-right; z as for screen points.
// A world point behind a perspective camera comes out with a negative z.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera : public Behaviour {
    ENGINE_COMPONENT(Camera)

    static constexpr const char* kMainCameraTag = "MainCamera";

    bool orthographic = false;
    float fieldOfView = 60;      // vertical, degrees (perspective)
    float orthographicSize = 5;  // half the view height in world units (orthographic)
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor = Color::FromBytes(49, 77, 121);

    // The first active and enabled camera tagged "MainCamera", or null.
    static Camera* main();
    // Every active and enabled camera, in the order they were enabled.
    static std::vector<Camera*> allCameras();
    // Forgets every enabled camera (a fresh start).
    static void ForgetAll();

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // A ray from the near plane through the point, pointing away from the camera.
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;

    // Screen pixels per world unit for something `depth` units in front of the camera.
    float PixelsPerUnitAt(float depth) const;
    // A world point in the camera's own axes (x right, y up, z forward).
    Vector3 WorldToCameraSpace(Vector3 world) const;

    // A camera object for a side-view scene: tagged "MainCamera", at `position` (by default 10
    // units in front of the x/y plane), looking along +z.
    static Camera& CreateMain(Vector3 position = {0, 0, -10});

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Vector3 ViewportToCameraSpace(Vector3 viewport) const;
};

}  // namespace engine
