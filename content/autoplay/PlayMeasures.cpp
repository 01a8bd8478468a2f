/*
 * Judges one frame from the global time scale, the fighters' stun and the visible area, keeping no
 * state between calls.
 */
#include "content/autoplay/PlayMeasures.h"

#include "engine/time/Time.h"
#include "game/fighters/HumanoidController.h"
#include "game/flow/PlayArea.h"

namespace PlayMeasures {

bool SlowedDown(const HumanoidController* player, const HumanoidController* enemy) {
    if (engine::Time::timeScale() >= kSlowTimeScale) return false;
    // Only a head hit stuns a fighter.
    const auto stunned = [](const HumanoidController* f) { return f && f->IsStuned(); };
    return !stunned(player) && !stunned(enemy);
}

bool FighterOutOfView(const HumanoidController* player, const HumanoidController* enemy) {
    const std::optional<engine::Rect> area = PlayArea::Visible();
    // With no visible area to compare against, the frame counts as in view.
    if (!area) return false;
    // A missing fighter is never out of view.
    const auto out = [&](const HumanoidController* f) { return f && !PlayArea::FighterInside(*f, *area); };
    return out(player) || out(enemy);
}

}  // namespace PlayMeasures
