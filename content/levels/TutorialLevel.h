#pragma once
// The template of the first level, the tutorial: two stages in one arena. Stage one holds the
// tutorial player and an enemy whose head glows once the jump is done ("EnemyHead"); stage two,
// shown after a black-out, a second enemy ("enemy 2") that falls to one hit. The instructions,
// the hint groups at the player and the enemy, a hint arrow per stage and the tutorial joystick
// come with it.

#include "content/fighters/FighterPrefab.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"

namespace engine {
class Scene;
}

namespace content {

inline constexpr const char* kTutorialLevelName = "Tutorial";

engine::GameObject& BuildTutorialTemplate(engine::Scene& scene, const FighterTemplates& templates,
                                          const engine::MaterialPtr& groundMaterial = {});

}  // namespace content
