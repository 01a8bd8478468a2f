#include "content/autoplay/Autoplay.h"

#include <cstdio>

#include "content/autoplay/AutoplayPilot.h"
#include "content/scenes/MainScene.h"
#include "content/scenes/Scenes.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/Prefs.h"
#include "game/flow/LevelManager.h"

namespace content {

void RegisterAutoplay(const AutoplaySettings& settings) {
    engine::Prefs::SetInt(LevelManager::CurrentLevelKey, settings.startLevel);
    engine::SceneManager::RegisterScene(kMainScene, [settings](engine::Scene& scene) {
        BuildMainScene(scene);
        auto& pilot = scene.CreateObject("AutoplayPilot").AddComponent<AutoplayPilot>();
        pilot.levels = settings.levels;
        pilot.idle = settings.idle;
        pilot.SetSeed(settings.seed);
        auto print = settings.print;
        pilot.onResult = [print](const AutoplayResult& result) {
            if (print) {
                print(result.Line());
            } else {
                std::printf("%s\n", result.Line().c_str());
                std::fflush(stdout);
            }
        };
        pilot.onFinished = [] { engine::Application::Quit(); };
    });
}

}  // namespace content
