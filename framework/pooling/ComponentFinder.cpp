/*
 * Resolves a scene name, an object path and a component type name to a live component, one stage
 * at a time. A stage that finds nothing sets its own error code and returns null, so the code
 * tells how far the search got. Nothing is cached between calls.
 */
#include "framework/pooling/ComponentFinder.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace KelvoGames::PinObjects {

namespace {

engine::GameObject* ChildNamed(const std::vector<std::unique_ptr<engine::GameObject>>& objects,
                               std::string_view name) {
    // Among siblings of the same name the first wins; the others are not tried if the rest of the
    // path is missing below it.
    for (const auto& object : objects)
        if (object->GetName() == name) return object.get();
    return nullptr;
}

}  // namespace

engine::Component* ComponentFinder::GetComponentByPath(const SceneComponentReference& reference,
                                                       ComponentFinderError& finderError) {
    finderError = ComponentFinderError::None;
    engine::Scene* scene = nullptr;
    for (engine::Scene* loaded : engine::SceneManager::LoadedScenes())
        if (loaded->isLoaded() && loaded->name() == reference.SceneName) {
            scene = loaded;
            break;
        }
    if (!scene) {
        finderError = ComponentFinderError::SceneNotFound;
        return nullptr;
    }

    std::string_view path = reference.Path;
    engine::GameObject* object = nullptr;
    // For "Root/Gun" the first round takes "Root" from the root objects and sets start to 5; the
    // second takes "Gun" from its children and, with no slash left, ends.
    for (size_t start = 0;;) {
        size_t slash = path.find('/', start);
        std::string_view piece =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        object = ChildNamed(object ? object->children() : scene->rootObjects(), piece);
        if (!object) {
            finderError = ComponentFinderError::SceneObjectNotFound;
            return nullptr;
        }
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }

    for (const auto& component : object->components())
        if (reference.ComponentName == component->TypeName()) return component.get();
    finderError = ComponentFinderError::ComponentNotFound;
    return nullptr;
}

}  // namespace KelvoGames::PinObjects
