/*
 * Eases the focus point after its object, lets input or the direction of travel change
 * `orbitAngles`, then places the camera behind that point along its view. Automatic turning reads
 * the step from `previousFocusPoint` to `focusPoint`, so the focus update must run first in
 * LateUpdate.
 */
#include "game/cameras/OrbitCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/time/Time.h"

using namespace engine;

float OrbitCamera::GetAngle(Vector2 direction) {
    // The clamp keeps rounding from taking acos out of its domain. (-1, 0) gives 90, mirrored to
    // 270.
    const float angle = std::acos(Mathf::Clamp(direction.y, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    return direction.x < 0 ? 360 - angle : angle;
}

void OrbitCamera::Awake() {
    if (focus) focusPoint = focus->position();
    previousFocusPoint = focusPoint;
    transform().SetLocalRotation(Quaternion::Euler(orbitAngles.x, orbitAngles.y, 0));
}

void OrbitCamera::UpdateFocusPoint() {
    // Saved even without a focus, so the step is then zero and automatic turning stays off.
    previousFocusPoint = focusPoint;
    if (!focus) return;
    const Vector3 target = focus->position();
    if (!(focusRadius > 0)) {
        focusPoint = target;
        return;
    }
    const float d = Vector3::Distance(target, focusPoint);
    float k = 1;
    if (d > 0.01f && focusCentering > 0) k = std::pow(1 - focusCentering, Time::deltaTime());
    // `k` is the share of the gap that is kept: at distance 4 with radius 1 it is at most 0.25,
    // which brings the point back within the radius.
    if (d > focusRadius) k = std::min(k, focusRadius / d);
    focusPoint = target + (focusPoint - target) * Mathf::Clamp01(k);
}

bool OrbitCamera::ManualRotation() {
    const float v = Input::GetAxis("Vertical"), h = Input::GetAxis("Horizontal");
    constexpr float e = 0.001f;
    if (v < -e || v > e || h < -e || h > e) {
        orbitAngles = orbitAngles + Vector2(v, h) * (rotationSpeed * Time::unscaledDeltaTime());
        lastManualRotationTime = Time::unscaledTime();
        return true;
    }
    return false;
}

bool OrbitCamera::AutomaticRotation() {
    if (Time::unscaledTime() - lastManualRotationTime < alignDelay) return false;
    const Vector2 movement{focusPoint.x - previousFocusPoint.x, focusPoint.z - previousFocusPoint.z};
    const float s = movement.x * movement.x + movement.y * movement.y;
    if (s < 0.000001f) return false;
    const float heading = GetAngle(movement * (1 / std::sqrt(s)));
    const float delta = std::abs(Mathf::DeltaAngle(orbitAngles.y, heading));
    // The squared step caps the time used, so tiny movements turn the camera more slowly.
    float change = rotationSpeed * std::min(Time::unscaledDeltaTime(), s);
    // Turning eases off near the heading and near its opposite: 9 degrees away with a range of 45
    // gives a fifth of the change.
    if (delta < alignSmoothRange)
        change *= delta / alignSmoothRange;
    else if (180 - delta < alignSmoothRange)
        change *= (180 - delta) / alignSmoothRange;
    orbitAngles.y = Mathf::MoveTowardsAngle(orbitAngles.y, heading, change);
    return true;
}

void OrbitCamera::LateUpdate() {
    UpdateFocusPoint();
    Quaternion look;
    // Manual input short-circuits the automatic turn.
    if (ManualRotation() || AutomaticRotation()) {
        orbitAngles.x = Mathf::Clamp(orbitAngles.x, minVerticalAngle, maxVerticalAngle);
        if (orbitAngles.y < 0)
            orbitAngles.y += 360;
        else if (orbitAngles.y >= 360)
            orbitAngles.y -= 360;
        look = Quaternion::Euler(orbitAngles.x, orbitAngles.y, 0);
    } else {
        look = transform().localRotation();
    }
    const Vector3 lookDirection = look * Vector3::forward();
    transform().SetPositionAndRotation(focusPoint - lookDirection * distance, look);
}
