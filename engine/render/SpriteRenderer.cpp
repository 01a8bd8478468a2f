#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"

namespace engine {

void SpriteRenderer::Draw(Painter& painter, const Camera& camera) {
    if (size.x == 0 || size.y == 0) return;
    const Transform& t = transform();
    // Local shape space: the sprite's rectangle centred on the origin; `offset` moves it so that
    // the pivot lands on the object's position.
    const Vector2 half{std::abs(size.x) * 0.5f, std::abs(size.y) * 0.5f};
    const Vector2 offset{(0.5f - pivot.x) * std::abs(size.x), (0.5f - pivot.y) * std::abs(size.y)};
    const float fx = flipX ? -1.0f : 1.0f, fy = flipY ? -1.0f : 1.0f;
    bool behind = false;
    auto toScreen = [&](Vector2 local) {
        Vector3 s = camera.WorldToScreenPoint(
            t.TransformPoint({(local.x + offset.x) * fx, (local.y + offset.y) * fy, 0}));
        if (!camera.orthographic && s.z < camera.nearClipPlane) behind = true;
        return Vector2{s.x, s.y};
    };
    // Pixels per local unit, for choosing how finely to cut curves.
    float ppu =
        camera.PixelsPerUnitAt(camera.WorldToCameraSpace(t.position()).z) * std::abs(t.lossyScale().y);

    Color tint = color;
    if (const MaterialPtr& m = sharedMaterial(); m && m->HasColor(Material::kColor)) tint = tint * m->color();

    std::vector<Vector2> local, screen;
    auto projectAll = [&] {
        screen.clear();
        for (Vector2 p : local) screen.push_back(toScreen(p));
    };

    if (sprite && sprite->valid()) {
        Vector2 corner, fitted;
        sprite->FitInside(half * 2.0f, corner, fitted);
        const Vector2 bl = corner - half;
        local = {bl, bl + Vector2(fitted.x, 0), bl + fitted, bl + Vector2(0, fitted.y)};
        projectAll();
        if (const Bitmap* bitmap = sprite->RasterFor(fitted * ppu); bitmap && !behind) {
            painter.DrawImage(*bitmap, std::span<const Vector2, 4>(screen.data(), 4), tint);
            return;
        }
        if (behind) return;
    }

    switch (shape) {
        case SpriteShape::Rectangle:
        case SpriteShape::RoundedRectangle: {
            float r = shape == SpriteShape::Rectangle ? 0.0f : cornerRadius;
            shapes::RoundedRect(half, r, std::max(2, Painter::SegmentsFor(r * ppu) / 4), local);
            projectAll();
            if (!behind) painter.FillConvex(screen, tint);
            break;
        }
        case SpriteShape::Circle: {
            shapes::Circle({0, 0}, 1, Painter::SegmentsFor(std::max(half.x, half.y) * ppu), local);
            for (Vector2& p : local) p = {p.x * half.x, p.y * half.y};
            projectAll();
            if (!behind) painter.FillConvex(screen, tint);
            break;
        }
        case SpriteShape::Ring: {
            float cut = Mathf::Clamp(MaterialFloat(arcProperty.c_str(), 0.0f), 0.0f, 360.0f);
            float sweep = 360.0f - cut;
            if (sweep <= 0.01f) break;
            float inner = 1.0f - Mathf::Clamp01(ringThickness);
            int segments = std::max(
                2, int(std::ceil(Painter::SegmentsFor(std::max(half.x, half.y) * ppu) * sweep / 360.0f)));
            // The kept arc starts where the cut ends: the cut runs clockwise from the top.
            std::vector<Vector2> outerArc, innerArc;
            shapes::Arc({0, 0}, 1, 90.0f - cut, -sweep, segments, outerArc);
            std::vector<Vector2> points;
            std::vector<Color> colors;
            std::vector<int> indices;
            // A whole ring closes on its first points, so its ends meet without a seam.
            const bool closed = sweep >= 359.99f;
            const size_t steps = outerArc.size() - 1;
            for (size_t i = 0; i < outerArc.size(); ++i) {
                Vector2 u = outerArc[i];
                if (!(closed && i == steps)) {
                    points.push_back(toScreen({u.x * half.x, u.y * half.y}));
                    points.push_back(toScreen({u.x * half.x * inner, u.y * half.y * inner}));
                    colors.insert(colors.end(), {tint, tint});
                }
                if (i < steps) {
                    int a = int(2 * i), next = closed && i + 1 == steps ? 0 : a + 2;
                    indices.insert(indices.end(), {a, a + 1, next, a + 1, next + 1, next});
                }
            }
            if (!behind) painter.FillTriangles(points, colors, indices);
            break;
        }
        case SpriteShape::Arrow: {
            const MaterialPtr& m = sharedMaterial();
            bool gradient = m && (m->HasColor(kGradientStart) || m->HasColor(kGradientEnd));
            Color tail = gradient ? m->GetColor(kGradientStart) : tint;
            Color tip = gradient ? m->GetColor(kGradientEnd) : tint;
            // Along y from -half.y (tail) to +half.y (tip); the head takes at most 40 % of the
            // length and is as long as it is wide when it can be.
            float length = 2 * half.y;
            float head = std::min(length * 0.4f, 2 * half.x);
            float shaft = half.x * 0.5f;
            float neckY = half.y - head;
            auto at = [&](float y) { return Color::Lerp(tail, tip, (y + half.y) / length); };
            std::vector<Vector2> points = {toScreen({-shaft, -half.y}), toScreen({shaft, -half.y}),
                                           toScreen({shaft, neckY}),    toScreen({-shaft, neckY}),
                                           toScreen({-half.x, neckY}),  toScreen({half.x, neckY}),
                                           toScreen({0, half.y})};
            std::vector<Color> colors = {at(-half.y), at(-half.y), at(neckY), at(neckY),
                                         at(neckY),   at(neckY),   tip};
            // The head is split at the shaft's corners so that shaft and head share that edge:
            // smoothing then finds no seam between them.
            const int indices[] = {0, 1, 2, 0, 2, 3, 4, 3, 6, 3, 2, 6, 2, 5, 6};
            if (!behind) painter.FillTriangles(points, colors, indices);
            break;
        }
        case SpriteShape::Triangle: {
            local = {{-half.x, -half.y}, {half.x, -half.y}, {0, half.y}};
            projectAll();
            if (!behind) painter.FillConvex(screen, tint);
            break;
        }
    }
}

}  // namespace engine
