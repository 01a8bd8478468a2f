/*
 * Keeps the set of enabled cameras and maps points between world, camera, viewport and screen
 * space. World points pass through camera space to the viewport and then to pixels; the reverse
 * functions undo those steps in the opposite order. The pixel size and aspect come from Screen on
 * each call, so results follow its current values.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EnabledSet.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {
EnabledSet<Camera>& Enabled() {
    static EnabledSet<Camera> cameras;
    return cameras;
}
}  // namespace

void Camera::OnEnable() {
    Enabled().Add(this);
}
void Camera::OnDisable() {
    Enabled().Remove(this);
}

void Camera::OnDestroy() {
    OnDisable();
}

void Camera::ForgetAll() {
    Enabled().Clear();
}

Camera* Camera::main() {
    return Enabled().FindLive([](Camera* c) { return c->isActiveAndEnabled() && c->CompareTag(kMainCameraTag); });
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Enabled().Live())
        if (c->isActiveAndEnabled()) out.push_back(c);
    return out;
}

Camera& Camera::CreateMain(Vector3 position) {
    GameObject& go = GameObject::Create("Main Camera");
    go.SetTag(kMainCameraTag);
    go.transform().SetPosition(position);
    return go.AddComponent<Camera>();
}

int Camera::pixelWidth() const {
    return Screen::width();
}
int Camera::pixelHeight() const {
    return Screen::height();
}
float Camera::aspect() const {
    return Screen::aspect();
}

// Uses position and rotation but not the transform's scale, so depths stay in world units.
Vector3 Camera::WorldToCameraSpace(Vector3 world) const {
    const Transform& t = transform();
    return Quaternion::Inverse(t.rotation()) * (world - t.position());
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 v = WorldToCameraSpace(world);
    float halfH, halfW;
    if (orthographic) {
        halfH = orthographicSize;
        halfW = halfH * aspect();
    } else {
        // Perspective divide; a point on the camera plane has no finite image, so keep it finite.
        float z = std::abs(v.z) < 1e-6f ? (v.z < 0 ? -1e-6f : 1e-6f) : v.z;
        // A negative z makes both half extents negative, so a point behind the camera comes out
        // mirrored through the view's centre.
        halfH = z * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
        halfW = halfH * aspect();
    }
    // Maps -half..half to 0..1: with an orthographicSize of 5, y = 2.5 gives 0.75. The depth
    // returned is the original one, not the adjusted divisor.
    return {v.x / halfW * 0.5f + 0.5f, v.y / halfH * 0.5f + 0.5f, v.z};
}

// Inverse of the mapping in WorldToViewportPoint. In perspective the extents scale with vp.z, so a
// depth of 0 collapses every point onto the camera's position.
Vector3 Camera::ViewportToCameraSpace(Vector3 vp) const {
    float halfH = orthographic ? orthographicSize : vp.z * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    float halfW = halfH * aspect();
    return {(vp.x * 2 - 1) * halfW, (vp.y * 2 - 1) * halfH, vp.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Transform& t = transform();
    return t.position() + t.rotation() * ViewportToCameraSpace(viewport);
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    return {s.x / float(pixelWidth()), s.y / float(pixelHeight()), s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    return {v.x * float(pixelWidth()), v.y * float(pixelHeight()), v.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

// The incoming z is ignored. Orthographic rays all run parallel to forward; perspective rays
// spread from the camera's position, so nearClipPlane must not be 0 or the direction vanishes.
Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    if (orthographic) return Ray(onNear, transform().forward());
    return Ray(onNear, onNear - transform().position());
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

// Orthographic scale ignores depth: 720 pixels at size 5 give 72 per unit. In perspective, the
// floor on depth keeps the result finite and positive at or behind the camera.
float Camera::PixelsPerUnitAt(float depth) const {
    float halfH = orthographic ? orthographicSize
                               : std::max(depth, 1e-6f) * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    return float(pixelHeight()) / (2 * halfH);
}

}  // namespace engine
