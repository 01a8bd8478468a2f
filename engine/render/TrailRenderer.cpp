#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "engine/time/Time.h"

namespace engine {

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    // A trail re-enabled somewhere else must not draw a band from where it was switched off.
    Clear();
    // Room for a full trail (at most a point a frame), so that it grows in play without allocating.
    const int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
    const size_t full = size_t(std::clamp(time * float(fps), 0.0f, 1024.0f)) + 2;
    if (_points->capacity() < full) _points->reserve(full);
}

void TrailRenderer::LateUpdate() {
    auto& pts = *_points;
    const double now = Time::timeAsDouble();
    size_t expired = 0;
    while (expired < pts.size() && now - pts[expired].birth > time) ++expired;
    pts.erase(pts.begin(), pts.begin() + long(expired));
    if (!emitting) return;
    Vector3 here = transform().position();
    if (pts.empty() || Vector3::Distance(pts.back().position, here) >= minVertexDistance)
        pts.push_back({here, now});
}

void TrailRenderer::Draw(Painter& painter, const Camera& camera) {
    const auto& pts = *_points;
    if (pts.empty() || time <= 0) return;
    const double now = Time::timeAsDouble();
    std::vector<Vector2> screen;
    std::vector<float> widths;
    std::vector<Color> colors;
    // From the oldest point to the object itself, whose current position closes the band.
    auto add = [&](Vector3 world, float age) {
        Vector3 s = camera.WorldToScreenPoint(world);
        if (!camera.orthographic && s.z < camera.nearClipPlane) return;
        float t = std::clamp(age / time, 0.0f, 1.0f);
        screen.push_back({s.x, s.y});
        widths.push_back(Mathf::Lerp(startWidth, endWidth, t) * camera.PixelsPerUnitAt(s.z));
        colors.push_back(Color::Lerp(startColor, endColor, t));
    };
    for (const Point& p : pts) add(p.position, float(now - p.birth));
    if (emitting) add(transform().position(), 0);
    painter.FillStrip(screen, widths, colors);
}

}  // namespace engine
