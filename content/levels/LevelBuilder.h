#pragma once
// Turns an authored level into the object template the level manager builds: the arena pieces
// (ground tagged "ground", walls, obstacles, trampolines, moving platforms, scenery), the two
// fighters at their spawn points with the enemy's warning signs, and the launch joystick.

#include "content/fighters/FighterPrefab.h"
#include "content/levels/LevelDefinition.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"

class EnemyController;
class PlayerArrow;

namespace engine {
class Scene;
class RectTransform;
}

namespace content {

// Depth of every arena piece's collider across the play plane.
inline constexpr float kPieceDepth = 6.0f;

// Ground pieces without a colour of their own share `groundMaterial` (when given).
engine::GameObject& BuildLevelTemplate(engine::Scene& scene, const LevelDefinition& level,
                                       const FighterTemplates& templates,
                                       const engine::MaterialPtr& groundMaterial = {});

// Pieces every level's template shares, whatever its fighters.
struct JoystickParts {
    engine::GameObject* area = nullptr;  // takes the joystick component
    engine::RectTransform* background = nullptr;
    engine::RectTransform* handle = nullptr;
};
JoystickParts BuildJoystickArea(engine::Transform& levelRoot);
// The aiming arrow of the player's fighter, on its root body.
PlayerArrow& BuildPlayerArrow(engine::Transform& fighterRoot);
// The enemy's warning signs, left and right above the arena.
void AddEnemyWarnings(EnemyController& enemy, engine::Transform& levelRoot);

// The arena pieces under `parent`, and the level's look (palette and horizon) on `parent` itself.
void BuildArena(engine::Transform& parent, const LevelDefinition& level,
                const engine::MaterialPtr& groundMaterial = {});

}  // namespace content
