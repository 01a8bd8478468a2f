#pragma once
// "sandbox-cameras": a runner circling an open floor, watched by an orbit camera (arrow keys turn
// it; left alone it swings behind the runner) that sits on an aspect-fitting mount and shakes
// every few seconds. Three drones trail the runner with the simple, look-at and third-person
// followers; a spinning post and a bobbing buoy show the rotator and the floating animation.

namespace engine {
class Scene;
}

namespace content {

inline constexpr const char* kSandboxCamerasScene = "sandbox-cameras";

void BuildSandboxCamerasScene(engine::Scene& scene);

}  // namespace content
