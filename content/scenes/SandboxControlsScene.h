#pragma once
// "sandbox-controls": drag anywhere to steer a puck with the floating joystick (the ring marks the
// joystick's base under the finger); a bar at the bottom follows the drag's sideways slide. The
// arrow keys or A/D steer a second puck through the control manager's hold gesture.

namespace engine {
class Scene;
}

namespace content {

inline constexpr const char* kSandboxControlsScene = "sandbox-controls";

void BuildSandboxControlsScene(engine::Scene& scene);

}  // namespace content
