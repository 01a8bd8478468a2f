/*
 * Refits the caption's box and position on every LateUpdate, and leaves both as they were while no
 * area is visible.
 */
#include "game/flow/PlayAreaCaption.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "game/flow/PlayArea.h"

void PlayAreaCaption::LateUpdate() {
    if (!_text) return;
    std::optional<engine::Rect> area = PlayArea::Visible();
    if (!area || area->width <= 0 || area->height <= 0) return;
    const float peak = std::max(_peakScale, 1.0f);
    const engine::Vector2 box{area->width * _widthShare / peak, area->height * _maxHeightShare / peak};
    _text->maxSize = box;
    // The popped caption's half height must stay below the area's top.
    const float top = area->y + area->height;
    // With the defaults and an area 10 high starting at y 0, the popped half height is 1, so the
    // cap is 9 and the share's 8.5 wins.
    const float y = std::min(area->y + area->height * _heightShare, top - box.y * peak * 0.5f);
    engine::Transform& t = _text->transform();
    t.SetPosition({area->center().x, y, t.position().z});
}
