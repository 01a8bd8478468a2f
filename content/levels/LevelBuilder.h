#pragma once
// Turns an authored level into the object template the level manager builds: the arena pieces
// (ground tagged "ground", walls, obstacles, trampolines, moving platforms, scenery), the two
// fighters at their spawn points with the enemy's warning signs, and the launch joystick.

#include "content/fighters/FighterPrefab.h"
#include "content/levels/LevelDefinition.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"

namespace engine {
class Scene;
}

namespace content {

// Depth of every arena piece's collider across the play plane.
inline constexpr float kPieceDepth = 6.0f;

// Ground pieces without a colour of their own share `groundMaterial` (when given).
engine::GameObject& BuildLevelTemplate(engine::Scene& scene, const LevelDefinition& level,
                                       const FighterTemplates& templates,
                                       const engine::MaterialPtr& groundMaterial = {});

// The arena pieces alone, under `parent`.
void BuildArena(engine::Transform& parent, const LevelDefinition& level,
                const engine::MaterialPtr& groundMaterial = {});

}  // namespace content
