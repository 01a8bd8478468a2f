/*
 * Draws an image as a fitted sprite, a radial pie or a convex outline, tried in that order. The
 * sprite path returns early once it has a raster; otherwise control falls through to the shape,
 * where the fill settings apply. Points are built in the element's own space and mapped to screen
 * pixels by one matrix before they reach the painter, so rotation and scale need no handling of
 * their own.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/render/Painter.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// Where a ray from the centre at `degrees` leaves a box of half size `half` (or an ellipse).
Vector2 Boundary(Vector2 half, float degrees, bool ellipse) {
    float a = degrees * Mathf::Deg2Rad;
    Vector2 d{std::cos(a), std::sin(a)};
    if (ellipse) return {d.x * half.x, d.y * half.y};
    // Distance along the ray to the vertical and horizontal sides; the nearer one is the exit. For
    // half size (50, 20) at 45 degrees, tx is about 70.7 and ty about 28.3, giving (20, 20). A ray
    // parallel to a side gets a huge distance, which avoids dividing by zero and lets the other
    // axis win.
    float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
    float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
    return d * std::min(tx, ty);
}
}  // namespace

void Image::DrawGraphic(Painter& painter) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Color c = DrawColor();
    if (c.a <= 0) return;
    Rect r = rt->rect();
    RectTransform::Affine m = rt->LocalToScreenMatrix();
    if (sprite && sprite->valid()) {
        Vector2 offset, fitted;
        sprite->FitInside(r.size(), offset, fitted);
        const Vector2 bl{r.x + offset.x, r.y + offset.y};
        const Vector2 corners[4] = {m.Apply(bl), m.Apply(bl + Vector2(fitted.x, 0)), m.Apply(bl + fitted),
                                    m.Apply(bl + Vector2(0, fitted.y))};
        const Vector2 pixel = rt->PixelScale();
        // Asks for a raster at the size in screen pixels, not canvas units. A null result falls
        // through to the shape below.
        if (const Bitmap* bitmap = sprite->RasterFor({fitted.x * pixel.x, fitted.y * pixel.y}))
            return painter.DrawImage(*bitmap, corners, c);
    }
    float amount = type == ImageType::Filled ? Mathf::Clamp01(fillAmount) : 1.0f;
    if (amount <= 0) return;

    Vector2 centre = r.center(), half = r.size() * 0.5f;
    std::vector<Vector2> local;
    // A full pie skips this branch and is drawn as the plain outline further down.
    if (type == ImageType::Filled && fillMethod == FillMethod::Radial360 && amount < 1) {
        // A pie from the centre: the start direction by origin, sweeping by the amount.
        static constexpr float kStart[4] = {-90, 0, 90, 180};
        float start = kStart[std::clamp(fillOrigin, 0, 3)];
        float sweep = 360 * amount * (fillClockwise ? -1.0f : 1.0f);
        std::vector<float> angles;
        // One step per 6 degrees at most: a quarter pie sweeps 90 degrees in 15 steps.
        int steps = std::max(2, int(std::ceil(std::abs(sweep) / 6)));
        for (int i = 0; i <= steps; ++i) angles.push_back(start + sweep * float(i) / float(steps));
        if (shape != ImageShape::Ellipse) {
            // The box's corners must be on the outline, wherever the steps fall.
            float cornerAngle = std::atan2(half.y, half.x) * Mathf::Rad2Deg;
            // The sweep can leave 0..360, so each corner is also tried whole turns away. A square
            // filled half clockwise from the bottom covers -270 to -90, where the corners at 135
            // and 225 match as -225 and -135.
            for (float corner : {cornerAngle, 180 - cornerAngle, 180 + cornerAngle, 360 - cornerAngle})
                for (float k = -720; k <= 720; k += 360) {
                    float a = corner + k;
                    float lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
                    if (a > lo && a < hi) angles.push_back(a);
                }
            // The fan joins neighbouring points, so the appended corners must be moved into
            // angular order.
            std::sort(angles.begin(), angles.end());
        }
        std::vector<Vector2> points{m.Apply(centre)};
        std::vector<Color> colors{c};
        std::vector<int> indices;
        for (float a : angles) {
            points.push_back(m.Apply(centre + Boundary(half, a, shape == ImageShape::Ellipse)));
            colors.push_back(c);
        }
        for (int i = 1; i + 1 < int(points.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
        painter.FillTriangles(points, colors, indices);
        return;
    }

    Rect shown = r;
    if (type == ImageType::Filled && fillMethod == FillMethod::Horizontal) {
        shown.width = r.width * amount;
        // Filled from the right, a 200 wide box at 0.25 shows 50 units, starting 150 in.
        if (fillOrigin == 1) shown.x = r.x + r.width - shown.width;
    } else if (type == ImageType::Filled && fillMethod == FillMethod::Vertical) {
        shown.height = r.height * amount;
        if (fillOrigin == 1) shown.y = r.y + r.height - shown.height;
    }
    Vector2 sc = shown.center(), sh = shown.size() * 0.5f;
    Vector2 pixel = rt->PixelScale();
    switch (shape) {
        case ImageShape::Rectangle:
            shapes::RoundedRect(sh, 0, 1, local);
            break;
        case ImageShape::RoundedRectangle:
            shapes::RoundedRect(sh, cornerRadius,
                                std::max(2, Painter::SegmentsFor(cornerRadius * pixel.y) / 4), local);
            break;
        case ImageShape::Ellipse:
            shapes::Circle({0, 0}, 1, Painter::SegmentsFor(std::max(sh.x * pixel.x, sh.y * pixel.y)), local);
            for (Vector2& p : local) p = {p.x * sh.x, p.y * sh.y};
            break;
    }
    // The outlines are built around the origin, so the shown part's centre is added before
    // mapping.
    for (Vector2& p : local) p = m.Apply(p + sc);
    painter.FillConvex(local, c);
}

}  // namespace engine
