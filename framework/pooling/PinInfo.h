#pragma once
// PinInfo: one pinned reference of the pinned-objects tool, either to an object or to a scene
// component described by a SceneComponentReference (found again when needed). Two pins are equal
// when their hash codes are: the reference's for a scene pin, the object's otherwise.

#include <cstdint>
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
    // The pinned object; for a scene pin, the component last found. Set it with ForObject or
    // SetObjectReference, so that the pin keeps its object's identity after the object is gone.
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

    void SetObjectReference(engine::Object* object);

    // An object pin hashes through its object's identity, also once that object is destroyed; a
    // pin that never held an object hashes as 0 and equals no other pin.
    int GetHashCode() const;
    // Whether this is an object pin that never held an object.
    bool HasNoObject() const;
    bool Equals(const PinInfo* other) const;
    std::string SceneReferenceErrorMessage() const;

private:
    // Instance id of the object last seen in `objectReference` (0 for none), so that pins to two
    // different destroyed objects stay different. Refreshed whenever the object is seen alive.
    int64_t ObjectId() const;
    mutable int64_t _objectId = 0;
    ComponentFinderError _finderError = ComponentFinderError::None;
};

}  // namespace KelvoGames::PinObjects
