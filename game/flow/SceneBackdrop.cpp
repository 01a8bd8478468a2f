#include "game/flow/SceneBackdrop.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "game/flow/BandedGradient.h"

namespace {
// Skyline heights in screen widths (the arena camera keeps the play plane's width in view, so a
// width fraction is a fixed size in the world): a smooth sum of waves, far and near.
float FarHill(float u) {
    return 0.16f + 0.05f * std::sin(u * 7.3f + 0.6f) + 0.03f * std::sin(u * 15.1f + 2.1f);
}
float NearHill(float u) {
    return 0.08f + 0.035f * std::sin(u * 10.7f + 4.0f) + 0.015f * std::sin(u * 23.9f + 1.3f);
}
// A fixed, irregular-looking sequence in [0, 1) for the buildings (not the game's generator).
float Hash(int i) {
    const float x = std::sin(float(i) * 127.1f + 311.7f) * 43758.5453f;
    return x - std::floor(x);
}

// A band from the horizon up to a height profile, as quads between samples: one shape, so that
// only its outline gets a smooth edge and not every side two neighbouring quads share (the two
// fringes there let the sky through faintly, a seam, and each costs the raster a row per pixel).
template <class Height>
void Skyline(engine::Painter& painter, float width, float horizon, engine::Color color, Height height) {
    constexpr int kSegments = 28;
    // At sample i: the point on the horizon (2i) and the one on the profile above it (2i + 1).
    std::array<engine::Vector2, 2 * (kSegments + 1)> points;
    std::array<engine::Color, 2 * (kSegments + 1)> colors;
    colors.fill(color);
    for (int i = 0; i <= kSegments; ++i) {
        const float u = float(i) / kSegments;
        points[size_t(2 * i)] = {u * width, horizon};
        points[size_t(2 * i + 1)] = {u * width, horizon + height(u) * width};
    }
    std::array<int, 6 * kSegments> indices;
    for (int i = 0; i < kSegments; ++i) {
        const int a = 2 * i;
        const std::array<int, 6> quad{a, a + 2, a + 3, a, a + 3, a + 1};
        std::copy(quad.begin(), quad.end(), indices.begin() + 6 * i);
    }
    painter.FillTriangles(points, colors, indices);
}

void City(engine::Painter& painter, float width, float horizon, engine::Color color) {
    float x = -0.02f * width;
    for (int i = 0; x < width; ++i) {
        const float w = (0.07f + 0.07f * Hash(i)) * width;
        const float h = (0.05f + 0.15f * Hash(i + 101)) * width;
        const std::array<engine::Vector2, 4> block{
            {{x, horizon}, {x + w, horizon}, {x + w, horizon + h}, {x, horizon + h}}};
        painter.FillConvex(block, color);
        x += w + 0.012f * width * Hash(i + 57);
    }
}
}  // namespace

const LevelLook* SceneBackdrop::Look() const {
    if (!_look || !_look->isActiveAndEnabled()) {
        _look = nullptr;
        for (LevelLook* look : engine::FindObjectsOfType<LevelLook>())
            if (!look->gameObject().IsTemplate()) _look = look;
    }
    return _look.Get();
}

const ScenePalette& SceneBackdrop::Palette() const {
    const LevelLook* look = Look();
    return look ? look->palette : fallbackPalette;
}

bool SceneBackdrop::CoversView() const {
    const ScenePalette& palette = Palette();
    return palette.skyBottom.a >= 1 && palette.skyTop.a >= 1;
}

void SceneBackdrop::Draw(engine::Painter& painter, const engine::Camera& camera) {
    const LevelLook* look = Look();
    const ScenePalette& palette = Palette();
    const float groundTop = look ? look->groundTop : fallbackGroundTop;
    const float w = float(painter.width()), h = float(painter.height());
    const engine::Vector3 ground = camera.WorldToScreenPoint({0, groundTop, 0});
    const float horizon = std::clamp(ground.y, 0.0f, h);

    // Below the horizon the ground covers the sky; the gradient spans what stays in view. The
    // fill below reaches the next whole pixel, so the row the two share is opaque as well: every
    // pixel is painted, and the frame is not cleared first.
    if (horizon > 0) {
        const float top = std::min(h, std::ceil(horizon));
        const std::array<engine::Vector2, 4> below{{{0, 0}, {w, 0}, {w, top}, {0, top}}};
        painter.FillConvex(below, palette.skyBottom);
    }
    BandedGradient::Fill(painter, 0, w, horizon, h, palette.skyBottom, palette.skyTop);
    const engine::Color sun = engine::Color::Lerp(palette.skyBottom, engine::Color::white(), 0.6f);
    // High on the left, clear of the HUD and of where the fighters mostly are.
    const engine::Vector2 sunAt{w * 0.24f, horizon + (h - horizon) * 0.7f};
    painter.FillCircle(sunAt, w * 0.1f, engine::Color(sun.r, sun.g, sun.b, 0.25f));
    painter.FillCircle(sunAt, w * 0.065f, sun);

    Skyline(painter, w, horizon, palette.farHills, FarHill);
    if (palette.city)
        City(painter, w, horizon, palette.nearSkyline);
    else
        Skyline(painter, w, horizon, palette.nearSkyline, NearHill);
}
