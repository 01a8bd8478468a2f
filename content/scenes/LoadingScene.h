#pragma once
namespace engine {
class Scene;
}

namespace content {
// The start scene: one object carrying `Loading`.
void BuildLoadingScene(engine::Scene& scene);
}  // namespace content
