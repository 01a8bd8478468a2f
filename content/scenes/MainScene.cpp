#include "content/scenes/MainScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "framework/core/CoroutineProvider.h"

namespace content {

void BuildMainScene(engine::Scene& scene) {
    auto& managers = scene.CreateObject("Managers");
    scene.CreateObject("CoroutineProvider").AddComponent<KelvoGames::CoroutineProvider>();
    (void)managers;
}

}  // namespace content
