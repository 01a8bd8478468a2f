#pragma once
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

// Where the pointer's view ray meets the horizontal plane at the height of `plane`. A ray parallel
// to the plane has no finite answer (the coordinates come out infinite or not a number).
class InputHelper {
public:
    static engine::Vector3 GetPlaneYIntersection(const engine::Camera& camera, const engine::Transform& plane);
};
