/*
 * Moves the sign to one side of the visible area and clamps its height.
 */
#include "game/fighters/WarningSign.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "game/flow/PlayArea.h"

void WarningSign::Place() {
    const std::optional<engine::Rect> area = PlayArea::Visible();
    if (!area) return;
    engine::Vector3 position = transform().position();
    position.x = _onRight ? area->x + area->width - _edgeDistance : area->x + _edgeDistance;
    const float low = area->y + _edgeDistance, high = area->y + area->height - _edgeDistance;
    // std::clamp needs low <= high; a view lower than twice _edgeDistance keeps the current
    // height.
    if (low <= high) position.y = std::clamp(position.y, low, high);
    transform().SetPosition(position);
}
