#pragma once
namespace engine {
class Scene;
}

namespace content {
// "MainScene": the scene managers and the game.
void BuildMainScene(engine::Scene& scene);
}  // namespace content
