#pragma once
// "sandbox-controls": the template's movers on a floor seen from above and behind. A drag
// anywhere steers the orange runner with the floating joystick and slides the yellow bar
// sideways; the stick at the bottom right drives the purple tank (sideways turns, up drives,
// down backs up). The arrow keys drive the blue character; the green snake runs on its own,
// turns with A/D (or the arrows), sprints on W, grows on Q and shifts opposite to a drag.

namespace engine {
class Scene;
}

namespace content {

inline constexpr const char* kSandboxControlsScene = "sandbox-controls";

void BuildSandboxControlsScene(engine::Scene& scene);

}  // namespace content
