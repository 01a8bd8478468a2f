#include "content/autoplay/Autoplay.h"

#include <cstdio>

#include "content/scenes/MainScene.h"
#include "content/scenes/Scenes.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/Prefs.h"
#include "engine/random/Random.h"
#include "game/flow/LevelManager.h"

namespace content {

void RegisterAutoplay(const AutoplaySettings& settings) {
    engine::Prefs::SetInt(LevelManager::CurrentLevelKey, settings.startLevel);
    engine::SceneManager::RegisterScene(kMainScene, [settings](engine::Scene& scene) {
        BuildMainScene(scene);
        auto& pilot = scene.CreateObject("AutoplayPilot").AddComponent<AutoplayPilot>();
        pilot.levels = settings.levels;
        pilot.idle = settings.idle;
        pilot.random = settings.random;
        pilot.SetSeed(settings.seed);
        auto report = settings.onResult;
        pilot.onResult = [report](const AutoplayResult& result) {
            if (report) {
                report(result);
            } else {
                std::printf("%s\n", result.Line().c_str());
                std::fflush(stdout);
            }
        };
        pilot.onFinished = [] { engine::Application::Quit(); };
    });
}

void StartAfresh() {
    // What an earlier run or frame loop may have left: a run not finished, loaded scenes, systems
    // and the part of a fixed step carried over (which shifts every physics step of the next run
    // against its frames), the draws taken from the global generator, in-memory preferences.
    if (engine::Application::IsRunning()) engine::Application::Finish();
    engine::FrameLoop::ResetAll();
    engine::Random::Reset();
    engine::Prefs::Close();
}

engine::AppOptions PrepareAutoplayRun(const AutoplaySettings& settings, const LaunchOptions& launch,
                                      engine::AppOptions options) {
    StartAfresh();
    RegisterScenes();
    ApplyLaunchOptions(launch);
    RegisterAutoplay(settings);
    options.persistentPrefs = false;
    return options;
}

}  // namespace content
