/*
 * Sets or adds chosen position components, in world or local space. Four general methods take
 * optional components; the short inline forms fill in the ones they name and pass {} for the rest,
 * so the real work stays in those four. A call reads the position and writes it back once, so
 * naming two axes in one call saves a second read and write.
 */
#pragma once
// TransformPositionExtension: edits a transform's world or local position component-wise.
// Components left out keep their current value.

#include <optional>

#include "engine/core/Transform.h"

namespace KelvoGames {

class TransformPositionExtension {
public:
    using Opt = std::optional<float>;

    // An empty Opt is not the same as 0: on (3, 5, 7), SetPosition(t, {}, 0) gives (3, 0, 7), with
    // x and z untouched.
    static void SetPosition(engine::Transform& t, Opt x = {}, Opt y = {}, Opt z = {});
    static void SetLocalPosition(engine::Transform& t, Opt x = {}, Opt y = {}, Opt z = {});
    // Here an empty Opt and 0 have the same effect: on (3, 5, 7), AddPosition(t, 1, {}, -2) gives
    // (4, 5, 5).
    static void AddPosition(engine::Transform& t, Opt x = {}, Opt y = {}, Opt z = {});
    static void AddLocalPosition(engine::Transform& t, Opt x = {}, Opt y = {}, Opt z = {});

    static void SetX(engine::Transform& t, float x) { SetPosition(t, x); }
    // The {} holds the place of x, since arguments go by position; a 0 there would move the object
    // to x = 0.
    static void SetY(engine::Transform& t, float y) { SetPosition(t, {}, y); }
    static void SetZ(engine::Transform& t, float z) { SetPosition(t, {}, {}, z); }
    static void SetXY(engine::Transform& t, float x, float y) { SetPosition(t, x, y); }
    static void SetXZ(engine::Transform& t, float x, float z) { SetPosition(t, x, {}, z); }
    static void SetYZ(engine::Transform& t, float y, float z) { SetPosition(t, {}, y, z); }
    static void SetLocalX(engine::Transform& t, float x) { SetLocalPosition(t, x); }
    static void SetLocalY(engine::Transform& t, float y) { SetLocalPosition(t, {}, y); }
    static void SetLocalZ(engine::Transform& t, float z) { SetLocalPosition(t, {}, {}, z); }
    static void SetLocalXY(engine::Transform& t, float x, float y) { SetLocalPosition(t, x, y); }
    static void SetLocalXZ(engine::Transform& t, float x, float z) { SetLocalPosition(t, x, {}, z); }
    static void SetLocalYZ(engine::Transform& t, float y, float z) { SetLocalPosition(t, {}, y, z); }

    static void AddX(engine::Transform& t, float x) { AddPosition(t, x); }
    static void AddY(engine::Transform& t, float y) { AddPosition(t, {}, y); }
    static void AddZ(engine::Transform& t, float z) { AddPosition(t, {}, {}, z); }
    static void AddXY(engine::Transform& t, float x, float y) { AddPosition(t, x, y); }
    static void AddXZ(engine::Transform& t, float x, float z) { AddPosition(t, x, {}, z); }
    static void AddYZ(engine::Transform& t, float y, float z) { AddPosition(t, {}, y, z); }
    static void AddLocalX(engine::Transform& t, float x) { AddLocalPosition(t, x); }
    static void AddLocalY(engine::Transform& t, float y) { AddLocalPosition(t, {}, y); }
    static void AddLocalZ(engine::Transform& t, float z) { AddLocalPosition(t, {}, {}, z); }
    static void AddLocalXY(engine::Transform& t, float x, float y) { AddLocalPosition(t, x, y); }
    static void AddLocalXZ(engine::Transform& t, float x, float z) { AddLocalPosition(t, x, {}, z); }
    static void AddLocalYZ(engine::Transform& t, float y, float z) { AddLocalPosition(t, {}, y, z); }
};

}  // namespace KelvoGames
