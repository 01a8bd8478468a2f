/*
 * Creates one object in the given scene and attaches its only component, Loading.
 */
#include "content/scenes/LoadingScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/flow/Loading.h"

namespace content {

void BuildLoadingScene(engine::Scene& scene) { scene.CreateObject("Loading").AddComponent<Loading>(); }

}  // namespace content
