#pragma once
// PinInfo: one pinned reference of the pinned-objects tool, either to an object or to a scene
// component described by a SceneComponentReference (found again when needed). Two pins are equal
// when their hash codes are: the reference's for a scene pin, the object's otherwise.

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "framework/pooling/ComponentFinder.h"
#include "framework/pooling/SceneComponentReference.h"

namespace KelvoGames::PinObjects {

class PinInfo {
public:
    int columnId = 0;
    bool isFoldout = false;
    bool isSceneReference = false;
    // The pinned object; for a scene pin, the component last found.
    engine::Ref<engine::Object> objectReference;
    SceneComponentReference sceneComponentReference;

    static PinInfo ForObject(engine::Object* object, int columnId = 0);
    static PinInfo ForSceneComponent(SceneComponentReference reference, int columnId = 0);

    ComponentFinderError finderError() const { return _finderError; }
    bool IsSceneReferenceErrorFound() const { return _finderError != ComponentFinderError::None; }
    // Searches a scene pin's component if none is held.
    void InitObjectIfNeeded();
    // Searches a scene pin's component again; nothing for other pins.
    void ForceInitSceneObject();

    // A pin to a missing object hashes as 0.
    int GetHashCode() const;
    bool Equals(const PinInfo* other) const;
    std::string SceneReferenceErrorMessage() const;

private:
    ComponentFinderError _finderError = ComponentFinderError::None;
};

}  // namespace KelvoGames::PinObjects
