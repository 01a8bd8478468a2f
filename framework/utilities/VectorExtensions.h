#pragma once
// VectorExtensions: component-wise editing of vectors. Optional arguments left out (std::nullopt
// or {}) leave their component alone; a missing clamp bound is no bound.

#include <optional>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace KelvoGames {

class VectorExtensions {
public:
    using Opt = std::optional<float>;

    // Copies with z, y or x set to 0.
    static engine::Vector3 GetXY(engine::Vector3 v) { return {v.x, v.y, 0}; }
    static engine::Vector3 GetXZ(engine::Vector3 v) { return {v.x, 0, v.z}; }
    static engine::Vector3 GetYZ(engine::Vector3 v) { return {0, v.y, v.z}; }
    static engine::Vector2 xzVector2(engine::Vector3 v) { return {v.x, v.z}; }

    static engine::Vector3 Set(engine::Vector3 v, Opt x = {}, Opt y = {}, Opt z = {});
    static engine::Vector2 Set(engine::Vector2 v, Opt x = {}, Opt y = {});
    static engine::Vector3 SetX(engine::Vector3 v, float x) { return Set(v, x); }
    static engine::Vector3 SetY(engine::Vector3 v, float y) { return Set(v, {}, y); }
    static engine::Vector3 SetZ(engine::Vector3 v, float z) { return Set(v, {}, {}, z); }
    static engine::Vector3 SetXY(engine::Vector3 v, float x, float y) { return Set(v, x, y); }
    static engine::Vector3 SetXZ(engine::Vector3 v, float x, float z) { return Set(v, x, {}, z); }
    static engine::Vector3 SetYZ(engine::Vector3 v, float y, float z) { return Set(v, {}, y, z); }
    static engine::Vector2 SetX(engine::Vector2 v, float x) { return Set(v, x); }
    static engine::Vector2 SetY(engine::Vector2 v, float y) { return Set(v, {}, y); }

    static engine::Vector3 Add(engine::Vector3 v, Opt x = {}, Opt y = {}, Opt z = {});
    static engine::Vector2 Add(engine::Vector2 v, Opt x = {}, Opt y = {});
    static engine::Vector3 AddX(engine::Vector3 v, float x) { return Add(v, x); }
    static engine::Vector3 AddY(engine::Vector3 v, float y) { return Add(v, {}, y); }
    static engine::Vector3 AddZ(engine::Vector3 v, float z) { return Add(v, {}, {}, z); }
    static engine::Vector3 AddXY(engine::Vector3 v, float x, float y) { return Add(v, x, y); }
    static engine::Vector3 AddXZ(engine::Vector3 v, float x, float z) { return Add(v, x, {}, z); }
    static engine::Vector3 AddYZ(engine::Vector3 v, float y, float z) { return Add(v, {}, y, z); }
    static engine::Vector2 AddX(engine::Vector2 v, float x) { return Add(v, x); }
    static engine::Vector2 AddY(engine::Vector2 v, float y) { return Add(v, {}, y); }

    static engine::Vector3 ClampX(engine::Vector3 v, Opt min = {}, Opt max = {});
    static engine::Vector3 ClampY(engine::Vector3 v, Opt min = {}, Opt max = {});
    static engine::Vector3 ClampZ(engine::Vector3 v, Opt min = {}, Opt max = {});
    static engine::Vector3 Clamp(engine::Vector3 v, Opt minX = {}, Opt maxX = {}, Opt minY = {},
                                 Opt maxY = {}, Opt minZ = {}, Opt maxZ = {});
    static engine::Vector2 Clamp(engine::Vector2 v, Opt minX = {}, Opt maxX = {}, Opt minY = {},
                                 Opt maxY = {});

    // Length clamped into min..max with the direction kept; the zero vector when a direction is
    // needed and the length is at most 0.00001.
    static engine::Vector3 ClampMagnitude(engine::Vector3 v, float min, float max);
    static engine::Vector2 ClampMagnitude(engine::Vector2 v, float min, float max);

    // One component: below a present minimum it becomes the minimum, else above a present
    // maximum it becomes the maximum.
    static float ClampComponent(float value, Opt min, Opt max);
};

}  // namespace KelvoGames
