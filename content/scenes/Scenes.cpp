/*
 * Ties each scene name to the function that builds the scene. The builders are handed over, not
 * called, so the scene manager can run one when its name is asked for. A new scene needs its
 * include and a line here.
 */
#include "content/scenes/Scenes.h"

#include "content/scenes/LoadingScene.h"
#include "content/scenes/MainScene.h"
#include "content/scenes/SandboxCamerasScene.h"
#include "content/scenes/SandboxControlsScene.h"
#include "content/scenes/SandboxHudScene.h"
#include "content/scenes/ShowcaseScene.h"
#include "engine/core/SceneManager.h"

namespace content {

void RegisterScenes() {
    engine::SceneManager::RegisterScene(kLoadingScene, BuildLoadingScene);
    engine::SceneManager::RegisterScene(kMainScene, BuildMainScene);
    engine::SceneManager::RegisterScene(kShowcaseScene, BuildShowcaseScene);
    engine::SceneManager::RegisterScene(kSandboxCamerasScene, BuildSandboxCamerasScene);
    engine::SceneManager::RegisterScene(kSandboxControlsScene, BuildSandboxControlsScene);
    engine::SceneManager::RegisterScene(kSandboxHudScene, BuildSandboxHudScene);
}

}  // namespace content
