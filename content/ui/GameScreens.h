#pragma once
// The main scene's screens: the HUD (level label, progress bar, replay button, vibration toggle),
// the tutorial hint, the praise text, the level-up and game-over pop-ups with their buttons, and
// the off-screen radar, wired to a UIController and a RadarManager.

namespace engine {
class Scene;
}

namespace content {

void BuildGameScreens(engine::Scene& scene);

}  // namespace content
