#pragma once
// ComponentFinder: finds the component a SceneComponentReference describes among the loaded
// scenes, or says why it could not.

#include <cstdint>

#include "engine/core/Component.h"
#include "framework/pooling/SceneComponentReference.h"

namespace KelvoGames::PinObjects {

enum class ComponentFinderError : int32_t {
    None = 0,
    SceneNotFound = 1,
    SceneObjectNotFound = 2,
    ComponentNotFound = 3
};

struct ComponentFinder {
    // The first root object named like the path's first piece, then for each further piece the
    // direct child of that name, then the component whose type name is ComponentName.
    static engine::Component* GetComponentByPath(const SceneComponentReference& reference,
                                                 ComponentFinderError& finderError);
};

}  // namespace KelvoGames::PinObjects
