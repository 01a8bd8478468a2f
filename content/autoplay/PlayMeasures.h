#pragma once
// What the autoplay measures about each frame of play, beside the outcome: whether the game runs
// slowed down without a head hit asking for it, and whether the player would miss part of a
// fighter because it is out of view.

class HumanoidController;

namespace PlayMeasures {

// The time scale below which a frame counts as slowed down.
constexpr float kSlowTimeScale = 0.5f;

// The time scale is below kSlowTimeScale while neither fighter is stunned by a head hit (whose
// slow motion is meant).
bool SlowedDown(const HumanoidController* player, const HumanoidController* enemy);
// Some part of either fighter lies outside the play area the player sees.
bool FighterOutOfView(const HumanoidController* player, const HumanoidController* enemy);

}  // namespace PlayMeasures
