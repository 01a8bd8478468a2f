#pragma once
// "sandbox-hud": coin and gem counters that count up, coins that fly into their counter, an emoji
// tooltip and a message tooltip, the wrong-action border, and a linear and a radial progress bar,
// all driven in a loop by a small director.

namespace engine {
class Scene;
}

namespace content {

inline constexpr const char* kSandboxHudScene = "sandbox-hud";

void BuildSandboxHudScene(engine::Scene& scene);

}  // namespace content
