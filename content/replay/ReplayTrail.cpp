/*
 * Draws recent pointer positions with a fixed pool of dots. Create builds the canvas and the pool,
 * fully transparent; LateUpdate then pushes the frame's points onto a history and reassigns the
 * dots from newest to oldest, so no dot is created during play.
 */
#include "content/replay/ReplayTrail.h"

#include <string>

#include "content/ui/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"

namespace {
constexpr float kDotSize = 44;
constexpr int kSortingOrder = 1000;
}  // namespace

ReplayTrail& ReplayTrail::Create(engine::Scene& scene) {
    engine::GameObject& root = scene.CreateObject("ReplayTrail");
    root.AddComponent<engine::RectTransform>();
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.sortingOrder = kSortingOrder;
    auto& trail = root.AddComponent<ReplayTrail>();
    auto& rect = *root.GetComponent<engine::RectTransform>();
    for (int i = 0; i < kDots; ++i) {
        auto& dot = content::ui::Rect(rect, "Dot" + std::to_string(i), {0, 0}, {0, 0}, {kDotSize, kDotSize});
        auto& image = content::ui::AddImage(dot, engine::Color(1, 1, 1, 0), engine::ImageShape::Ellipse);
        image.raycastTarget = false;
        trail._dots.emplace_back(image);
    }
    return trail;
}

void ReplayTrail::LateUpdate() {
    // Every point the pointers touched this frame (a press and its drag may share one), then where
    // each pointer held without moving stays.
    std::vector<engine::Vector2> now;
    for (const engine::PointerEvent& e : engine::Input::pointerEvents()) now.push_back(e.position);
    for (const engine::Touch& t : engine::Input::touches())
        if (t.phase == engine::TouchPhase::Stationary) now.push_back(t.position);
    // An empty frame is pushed too, so that older points keep ageing when nothing is touched.
    _history.push_front(std::move(now));
    // Enough frames of history to fill the dots even with two pointers down.
    while (_history.size() > size_t(kDots)) _history.pop_back();

    size_t dot = 0;
    for (size_t age = 0; age < _history.size(); ++age)
        for (const engine::Vector2& p : _history[age]) {
            // Leaves only the inner loop; older frames then stop here at once, so the oldest
            // points go undrawn.
            if (dot == _dots.size()) break;
            engine::Image* image = _dots[dot++].Get();
            if (!image) continue;
            // Age 0 gives fade 1 and alpha 0.8 at full size; age 12 gives fade 0.5, alpha 0.4 and
            // scale 0.65.
            const float fade = 1.0f - float(age) / float(kDots);
            image->color = engine::Color(1.0f, 0.85f, 0.2f, 0.8f * fade);
            const float scale = age == 0 ? 1.0f : 0.4f + 0.5f * fade;
            image->transform().SetLocalScale({scale, scale, 1});
            image->GetComponent<engine::RectTransform>()->SetPosition({p.x, p.y, 0});
        }
    // Dots left over from a busier frame still hold their old colour, so they are made invisible.
    for (; dot < _dots.size(); ++dot)
        if (engine::Image* image = _dots[dot].Get()) image->color.a = 0;
}
