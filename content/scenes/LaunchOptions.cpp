#include "content/scenes/LaunchOptions.h"

#include <memory>
#include <string>

#include "content/scenes/LoadingScene.h"
#include "content/scenes/MainScene.h"
#include "content/scenes/Scenes.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/flow/LevelManager.h"

namespace content {

void ApplyLaunchOptions(const LaunchOptions& options) {
    if (!options.startLevel && !options.resetProgress) return;
    auto applied = std::make_shared<bool>(false);
    auto applyOnce = [options, applied] {
        if (*applied) return;
        *applied = true;
        if (options.resetProgress) {
            engine::Prefs::DeleteAll();
            engine::Log::Info("GAME: progress and settings reset");
        }
        if (options.startLevel) engine::Prefs::SetInt(LevelManager::CurrentLevelKey, *options.startLevel);
        engine::Prefs::Save();
    };
    engine::SceneManager::RegisterScene(kLoadingScene, [applyOnce](engine::Scene& scene) {
        applyOnce();
        BuildLoadingScene(scene);
    });
    engine::SceneManager::RegisterScene(kMainScene, [applyOnce](engine::Scene& scene) {
        applyOnce();
        BuildMainScene(scene);
    });
}

}  // namespace content
