#pragma once
#include <optional>

#include "engine/math/Bounds.h"
#include "engine/ui/RectTransform.h"

class HumanoidController;

// The part of the play plane (z = 0) the player actually sees: the main camera's view, cut off at
// the bottom edge of the HUD (the level label, the progress bar and the buttons along the top).
// The autoplay measures against it, and the arena's framing keeps the fight inside it.
namespace PlayArea {

// In world units; empty when there is no main camera.
std::optional<engine::Rect> Visible();
// The lowest screen row (pixels from the bottom) that the HUD covers; the screen height when
// there is no HUD.
float HudBottomPixels();
// Whether every body part of the fighter (the bounds of its parts' colliders) lies in `area`.
bool FighterInside(const HumanoidController& fighter, const engine::Rect& area);

}  // namespace PlayArea
