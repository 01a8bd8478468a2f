#pragma once
// "Showcase": a still arena with two fighter-like figures (15 primitives each, in the game's toon
// look), a looping spark effect of about 100 particles, two hand trails and a HUD. Used to look at
// the renderer in a window (ragdoll-duel --scene Showcase), by the window smoke test and by the
// render benchmark.

namespace engine {
class Scene;
}

namespace content {

inline constexpr const char* kShowcaseScene = "Showcase";

void BuildShowcaseScene(engine::Scene& scene);

}  // namespace content
