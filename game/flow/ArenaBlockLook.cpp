/*
 * Builds each block from flat layers in world units and projects them to screen polygons. Draw
 * takes the size from the transform's scale and the shades from the material colour, then hands
 * shapes to BlockPen, which handles scale, projection and corner detail. Later layers cover
 * earlier ones, so the order of the calls is the layering. Ground and Trampoline return early with
 * layers of their own; the other styles share the body and the two closing bands.
 */
#include "game/flow/ArenaBlockLook.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Painter.h"
#include "game/flow/BandedGradient.h"

namespace {
using engine::Color;
using engine::Vector2;

Color Shade(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}
Color Light(Color c, float t) {
    return Color::Lerp(c, Color::white(), t);
}

// Draws shapes given in the block's own plane, in world units from its centre (unscaled).
class BlockPen {
public:
    // Keeps references to all three arguments, so a pen must not outlive them.
    BlockPen(engine::Painter& painter, const engine::Camera& camera, const engine::Transform& t)
        : _painter(painter), _camera(camera), _t(t) {
        const engine::Vector3 s = t.lossyScale();
        // Project divides by this scale; a nearly flat axis uses 1 to avoid a division by zero.
        _scale = {std::abs(s.x) > 1e-6f ? s.x : 1, std::abs(s.y) > 1e-6f ? s.y : 1};
        // One factor, taken at the depth of the block's centre, serves every outline and corner of
        // the block.
        _pixelsPerUnit = camera.PixelsPerUnitAt(camera.WorldToCameraSpace(t.position()).z);
    }
    Vector2 Project(Vector2 local) const {
        // The division cancels the scale that TransformPoint applies: on a block 4 wide, x = 2
        // becomes 0.5 and lands 2 units from the centre again.
        const engine::Vector3 s =
            _camera.WorldToScreenPoint(_t.TransformPoint({local.x / _scale.x, local.y / _scale.y, 0}));
        return {s.x, s.y};
    }
    float pixelsPerUnit() const { return _pixelsPerUnit; }
    // A rounded box of half size `half` around `center`.
    void Box(Vector2 center, Vector2 half, float radius, Color fill, Color outline = {},
             float outlineUnits = 0) {
        // Insets subtracted from a small block can leave a size of zero or less; such a layer is
        // skipped.
        if (half.x <= 0 || half.y <= 0) return;
        radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
        _local.clear();
        // Corners of three pixels or less are drawn square: a radius of 0.2 at 10 pixels per unit
        // is 2 pixels, at 50 it is 10 and gets rounded.
        const int segments = radius * _pixelsPerUnit > 3 ? 3 : 0;
        if (segments > 0)
            engine::shapes::RoundedRect(half, radius, segments, _local);
        else
            _local = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
        _screen.clear();
        for (Vector2 p : _local) _screen.push_back(Project({center.x + p.x, center.y + p.y}));
        if (outlineUnits > 0)
            _painter.FillConvexOutlined(_screen, fill, outline, outlineUnits * _pixelsPerUnit);
        else
            _painter.FillConvex(_screen, fill);
    }

private:
    engine::Painter& _painter;
    const engine::Camera& _camera;
    const engine::Transform& _t;
    Vector2 _scale{1, 1};
    float _pixelsPerUnit = 1;
    std::vector<Vector2> _local, _screen;
};

void WallMortar(BlockPen& pen, Vector2 half, Color color) {
    // Courses of bricks a unit high, the joints staggered course by course.
    const float line = 0.06f;
    int course = 0;
    // With half.y = 2 the lines lie at -1, 0 and 1. The 0.3 margin drops a line that would crowd
    // the top edge.
    for (float y = -half.y + 1; y < half.y - 0.3f; y += 1, ++course) {
        pen.Box({0, y}, {half.x - 0.15f, line}, 0, color);
        const float offset = course % 2 ? 0.75f : 0.0f;
        // Odd courses shift by half a brick: with half.x = 3, even ones have joints at -2.25,
        // -0.75, 0.75 and 2.25, odd ones at -1.5, 0 and 1.5. Each joint fills the course above its
        // line.
        for (float x = -half.x + offset + 0.75f; x < half.x - 0.3f; x += 1.5f)
            pen.Box({x, y + 0.5f}, {line, 0.5f - line}, 0, color);
    }
}
}  // namespace

void ArenaBlockLook::Draw(engine::Painter& painter, const engine::Camera& camera) {
    const engine::Transform& t = transform();
    const engine::Vector3 scale = t.lossyScale();
    // The block is a unit square scaled to size, so half the scale is its half size; abs covers
    // mirrored pieces.
    const Vector2 half{std::abs(scale.x) * 0.5f, std::abs(scale.y) * 0.5f};
    const Color base = MaterialColor(engine::Material::kColor, Color::white());
    const Color outline = Shade(base, 0.5f);
    BlockPen pen(painter, camera, t);

    if (style == BlockStyle::Ground) {
        // The face: from under the lip straight down past the bottom of the screen.
        const Vector2 topLeft = pen.Project({-half.x, half.y - kGroundLip});
        const Vector2 topRight = pen.Project({half.x, half.y - kGroundLip});
        // Zero is the screen's bottom edge. When the lip itself is below it, bottom follows down,
        // so it never lies above the face's top.
        const float bottom = std::min({0.0f, topLeft.y, topRight.y});
        const Color face = Shade(base, 0.72f);
        BandedGradient::Fill(painter, std::min(topLeft.x, topRight.x), std::max(topLeft.x, topRight.x),
                             bottom, std::max(topLeft.y, topRight.y), Shade(face, 0.7f), face);
        // Darker strata part of the way down give the face some body.
        const float band = 0.18f * pen.pixelsPerUnit();
        // Depths are measured from under the lip and may exceed the block's own height, as the
        // face runs on to the bottom of the screen.
        for (float depth : {1.3f, 3.1f}) {
            const Vector2 l = pen.Project({-half.x, half.y - kGroundLip - depth});
            const Vector2 r = pen.Project({half.x, half.y - kGroundLip - depth});
            // l and r are already screen points, which is why the band's thickness was converted
            // to pixels.
            const std::array<Vector2, 4> stratum{{{l.x, l.y - band}, {r.x, r.y - band}, r, l}};
            painter.FillConvex(stratum, Shade(face, 0.88f));
        }
        pen.Box({0, half.y - kGroundLip * 0.5f}, {half.x, kGroundLip * 0.5f}, 0, Light(base, 0.22f), outline,
                kOutline * 0.75f);
        // A highlight inside the lip, from 0.054 to 0.216 units below the top, while the lip
        // itself reaches down to 0.45.
        pen.Box({0, half.y - kGroundLip * 0.3f}, {half.x, kGroundLip * 0.18f}, 0, Light(base, 0.42f));
        return;
    }

    // The caps keep details in proportion on thin pieces: half sizes of 2 by 0.5 give a radius of
    // 0.15, an inset of 0.1 and a lip of 0.175.
    const float radius = std::min(0.22f, 0.3f * std::min(half.x, half.y));
    const float inset = std::min(0.1f, 0.2f * half.y);
    const float lip = std::min(0.2f, 0.35f * half.y);
    if (style == BlockStyle::Trampoline) {
        // A dark frame with the springy pad, in the piece's colour, on its upper half.
        pen.Box({0, 0}, half, radius, Shade(base, 0.35f), Shade(base, 0.2f), kOutline);
        const Vector2 pad{half.x - inset, half.y * 0.5f};
        // With half.y = 0.5 the pad spans -0.1 to 0.4, leaving the frame visible above and below.
        pen.Box({0, half.y - pad.y - inset}, pad, radius, base, outline, kOutline * 0.5f);
        pen.Box({0, half.y - inset - lip * 0.5f}, {pad.x - inset, lip * 0.35f}, lip * 0.3f,
                Light(base, 0.55f));
        return;
    }
    pen.Box({0, 0}, half, radius, base, outline, kOutline);
    if (style == BlockStyle::Wall) WallMortar(pen, half, Shade(base, 0.8f));
    // Smaller obstacles have no room for a readable panel. At half sizes of 1 the border is 0.22
    // and the panel's half size 0.56.
    if (style == BlockStyle::Obstacle && half.x > 0.35f && half.y > 0.35f) {
        // A crate's inner panel.
        const float border = 0.22f * std::min(half.x, half.y);
        pen.Box({0, 0}, {half.x - 2 * border, half.y - 2 * border}, radius * 0.5f, Shade(base, 0.88f),
                Shade(base, 0.7f), kOutline * 0.5f);
    }
    // The bands come last so that they lie over the mortar and the panel; the inset keeps them off
    // the outline.
    pen.Box({0, -half.y + inset + lip * 0.5f}, {half.x - inset, lip * 0.5f}, lip * 0.4f, Shade(base, 0.78f));
    pen.Box({0, half.y - inset - lip * 0.5f}, {half.x - inset, lip * 0.5f}, lip * 0.4f, Light(base, 0.35f));
}
