/*
 * Draws a flat ellipse on the highest ground under the hips. Find picks the ground and works out
 * place, size and alpha in world units; Draw projects that to the screen and fills it. Without
 * hips or ground below them, or with the hips too high, there is no shadow.
 */
#include "game/fighters/ContactShadow.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"

namespace {
// The highest point of a box's outline in the play plane on the vertical line `x` that is not above
// `from`, if the line crosses the box there. Worked out from the transform alone: a physics query
// would first push every moved transform into the physics world, which changes the next step.
std::optional<float> TopBelow(const engine::BoxCollider& box, float x, float from) {
    const engine::Transform& t = box.transform();
    const engine::Vector3 c = box.center(), h = box.size() * 0.5f;
    // Corners run round the outline, so neighbours in the array, wrapping at the end, form its
    // edges.
    std::array<engine::Vector3, 4> corners{
        t.TransformPoint({c.x - h.x, c.y - h.y, 0}), t.TransformPoint({c.x + h.x, c.y - h.y, 0}),
        t.TransformPoint({c.x + h.x, c.y + h.y, 0}), t.TransformPoint({c.x - h.x, c.y + h.y, 0})};
    std::optional<float> best;
    for (size_t i = 0; i < corners.size(); ++i) {
        const engine::Vector3 a = corners[i], b = corners[(i + 1) % corners.size()];
        // Vertical edges are skipped to avoid dividing by zero; the edges they join cover their
        // end points.
        if ((x < std::min(a.x, b.x)) || (x > std::max(a.x, b.x)) || a.x == b.x) continue;
        const float y = a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
        if (y <= from && (!best || y > *best)) best = y;
    }
    return best;
}
}  // namespace

std::optional<ContactShadow::Footprint> ContactShadow::Find() const {
    const engine::Transform* hips = _hips.Get();
    if (!hips) return std::nullopt;
    const engine::Vector3 from = hips->position();
    std::optional<float> ground;
    if (!_groundsFound) {
        // Set before the search, so the scene is searched once even when nothing is found; ground
        // added later is not picked up.
        _groundsFound = true;
        for (engine::GameObject* object : engine::GameObject::FindGameObjectsWithTag("ground"))
            if (auto* box = object->GetComponent<engine::BoxCollider>()) _grounds.emplace_back(box);
    }
    for (const engine::Ref<engine::BoxCollider>& ref : _grounds) {
        const engine::BoxCollider* box = ref.Get();
        if (!box || !box->isActiveAndEnabled()) continue;
        if (std::optional<float> top = TopBelow(*box, from.x, from.y); top && (!ground || *top > *ground))
            ground = top;
    }
    if (!ground) return std::nullopt;
    // Zero up to standing height, then 1 once the hips are a further `kFadeHeight` up. Half way,
    // alpha is halved and the size is midway to `kSmallest`.
    const float rise = std::clamp((from.y - *ground - kStandingHeight) / kFadeHeight, 0.0f, 1.0f);
    if (rise >= 1) return std::nullopt;
    const float scale = 1 - (1 - kSmallest) * rise;
    return Footprint{{from.x, *ground}, {kWidth * scale, kHeight * scale}, kAlpha * (1 - rise)};
}

void ContactShadow::Draw(engine::Painter& painter, const engine::Camera& camera) {
    const std::optional<Footprint> shadow = Find();
    if (!shadow) return;
    const engine::Vector3 at = camera.WorldToScreenPoint({shadow->center.x, shadow->center.y, 0});
    // Under perspective, a point nearer than the near plane is dropped before its depth is used
    // for scaling.
    if (!camera.orthographic && at.z < camera.nearClipPlane) return;
    const float ppu = camera.PixelsPerUnitAt(at.z);
    const float rx = shadow->size.x * 0.5f * ppu, ry = shadow->size.y * 0.5f * ppu;
    engine::shapes::Circle({0, 0}, rx, engine::Painter::SegmentsFor(rx), _outline);
    // Squashes the circle into an ellipse: with `rx` 40 and `ry` 10, a point at (0, 40) becomes
    // (0, 10) before the shift to `at`.
    for (engine::Vector2& p : _outline) p = {at.x + p.x, at.y + p.y * (ry / rx)};
    painter.FillConvex(_outline, engine::Color(0.05f, 0.05f, 0.1f, shadow->alpha));
}
