/*
 * Places a copy of the template at the container's origin, whatever position the template was
 * authored at.
 */
#include "game/flow/LevelLoader.h"

#include "engine/core/World.h"

engine::Transform* LevelLoader::LoadLevel(const engine::Transform* levelTemplate) {
    if (!levelTemplate) return nullptr;
    engine::GameObject& level = engine::Instantiate(levelTemplate->gameObject(), _levelContainer.Get(), false);
    level.transform().SetLocalPosition(engine::Vector3::zero());
    return &level.transform();
}

// Call it before LoadLevel: with an empty container, the new level would itself be the first
// child.
void LevelLoader::UnloadCurrentLevel() {
    engine::Transform* container = _levelContainer.Get();
    if (container && container->childCount() > 0) engine::Destroy(&container->GetChild(0).gameObject());
}
