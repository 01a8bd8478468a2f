/*
 * Follows the pointer's ray to the plane's height by similar triangles: from (0, 10, 0) along
 * (0.6, -0.8, 0) to height 0, x becomes 7.5.
 */
#include "game/input/InputHelper.h"

#include "engine/input/Input.h"

using namespace engine;

Vector3 InputHelper::GetPlaneYIntersection(const Camera& camera, const Transform& plane) {
    const Ray ray = camera.ScreenPointToRay(Input::mousePosition());
    const Vector3 o = ray.origin, d = ray.direction;
    const float planeY = plane.position().y;
    const float h = o.y - planeY;
    return {o.x - d.x / d.y * h, planeY, o.z - d.z / d.y * h};
}
