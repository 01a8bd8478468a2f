#include "content/scenes/MainScene.h"

#include "content/scenes/AnalyticsObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "framework/core/CoroutineProvider.h"
#include "framework/core/TimerUpdater.h"

namespace content {

void BuildMainScene(engine::Scene& scene) {
    auto& managers = scene.CreateObject("Managers");
    // Side view: the camera looks along +z at the fighters in the x/y plane.
    engine::Camera::CreateMain({0, 2, -12});
    scene.CreateObject("CoroutineProvider").AddComponent<KelvoGames::CoroutineProvider>();
    scene.CreateObject("TimerUpdater").AddComponent<KelvoGames::TimerUpdater>();
    (void)managers;

    // The level-driven analytics (level events, level counters, the publisher's level listener,
    // app rating) join once the scene has its game manager and level manager.
    AnalyticsSetup analytics;
    analytics.levelEventConsumers = false;
    analytics.timerUpdater = false;
    BuildAnalyticsObjects(analytics);
}

}  // namespace content
