/*
 * Re-registers the loading and main scenes with wrappers that carry out the requested changes to
 * the store and then build the scene. Both wrappers hold a copy of the same closure, and the
 * copies share one flag, so whichever scene is built later finds the work already done. The reset
 * runs before the start level is written, because the other order would wipe that level again.
 */
#include "content/scenes/LaunchOptions.h"

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "content/scenes/LoadingScene.h"
#include "content/scenes/MainScene.h"
#include "content/scenes/Scenes.h"
#include "engine/app/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/prefs/AsideName.h"
#include "engine/prefs/Prefs.h"
#include "framework/analytics/JsonLinesAnalyticsListener.h"
#include "game/flow/LevelManager.h"

namespace content {
namespace {
// The analytics log belongs to the records being forgotten, yet it is the player's history: it is
// moved aside rather than deleted, as a corrupt store is, and the next run starts a new one.
void SetAnalyticsLogAside() {
    namespace fs = std::filesystem;
    const fs::path folder = engine::Application::persistentDataPath();
    // With no folder the path would be a bare file name, looked up in the working directory.
    if (folder.empty()) return;
    const fs::path log = folder / KelvoGames::Analytics::JsonLinesAnalyticsListener::FileName;
    if (!engine::PathPresent(log)) return;
    const fs::path aside = engine::AsideName(log, "reset");
    std::error_code ec;
    fs::rename(log, aside, ec);
    if (ec)
        engine::Log::Error("GAME: cannot move the analytics log '" + log.string() + "' aside to '" +
                           aside.string() + "': " + ec.message());
    else
        engine::Log::Warning("GAME: progress reset: the analytics log is moved aside to " + aside.string());
}
}  // namespace

void ApplyLaunchOptions(const LaunchOptions& options) {
    if (!options.startLevel && !options.resetProgress) return;
    // Held by shared pointer because each wrapper copies the closure; a plain bool would be copied
    // too, and the second scene would reset again.
    auto applied = std::make_shared<bool>(false);
    auto applyOnce = [options, applied] {
        if (*applied) return;
        *applied = true;
        if (options.resetProgress) {
            engine::Prefs::DeleteAll();
            engine::Log::Info("GAME: progress and settings reset");
            SetAnalyticsLogAside();
        }
        // Tests that a level was given, not its value, so level 0 is written too.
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
