#include "content/scenes/Scenes.h"

#include "content/scenes/LoadingScene.h"
#include "content/scenes/MainScene.h"
#include "engine/core/SceneManager.h"

namespace content {

void RegisterScenes() {
    engine::SceneManager::RegisterScene(kLoadingScene, BuildLoadingScene);
    engine::SceneManager::RegisterScene(kMainScene, BuildMainScene);
}

}  // namespace content
