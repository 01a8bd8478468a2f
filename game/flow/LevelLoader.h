#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// Builds a level from its template under the level container and removes the previous one.
class LevelLoader : public engine::Behaviour {
    ENGINE_COMPONENT(LevelLoader)

    // The built level's root, or null when there is no template.
    engine::Transform* LoadLevel(const engine::Transform* levelTemplate);
    // Destroys the container's first child at the end of the frame (old and new level overlap until then).
    void UnloadCurrentLevel();

    engine::Ref<engine::Transform> _levelContainer;
};
