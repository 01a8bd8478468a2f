/*
 * Keeps a pin's target together with an identity that outlasts it. An object pin stores the
 * object's instance id beside the reference, while a scene pin stores a description that
 * ComponentFinder resolves on request. Hashing, equality and the error message all depend on which
 * kind the pin is.
 */
#include "framework/pooling/PinInfo.h"

namespace KelvoGames::PinObjects {

PinInfo PinInfo::ForObject(engine::Object* object, int columnId) {
    PinInfo pin;
    pin.columnId = columnId;
    pin.SetObjectReference(object);
    return pin;
}

PinInfo PinInfo::ForSceneComponent(SceneComponentReference reference, int columnId) {
    PinInfo pin;
    pin.columnId = columnId;
    pin.isSceneReference = true;
    pin.sceneComponentReference = std::move(reference);
    return pin;
}

void PinInfo::InitObjectIfNeeded() {
    if (!objectReference) ForceInitSceneObject();
}

void PinInfo::ForceInitSceneObject() {
    if (!isSceneReference) return;
    // A failed search returns null, so a component found earlier is dropped as well, and
    // _finderError keeps the reason for SceneReferenceErrorMessage.
    SetObjectReference(ComponentFinder::GetComponentByPath(sceneComponentReference, _finderError));
}

void PinInfo::SetObjectReference(engine::Object* object) {
    objectReference = object;
    _objectId = object ? object->GetInstanceID() : 0;
}

int64_t PinInfo::ObjectId() const {
    // Also picks up an object assigned to objectReference directly, if it is alive when asked;
    // once it is gone the stored id answers.
    if (const engine::Object* object = objectReference.GetObject()) _objectId = object->GetInstanceID();
    return _objectId;
}

int PinInfo::GetHashCode() const {
    if (isSceneReference) return sceneComponentReference.GetHashCode();
    const int64_t id = ObjectId();
    // Folds the upper half into the lower: id 0x100000005 gives 5 ^ 1 = 4. Different ids can share
    // a hash, so Equals compares object pins by full id.
    return int(id ^ (id >> 32));
}

bool PinInfo::HasNoObject() const {
    return !isSceneReference && ObjectId() == 0;
}

bool PinInfo::Equals(const PinInfo* other) const {
    if (!other) return false;
    if (other == this) return true;
    // Comes after the identity check, so a pin without an object still equals itself.
    if (other->isSceneReference != isSceneReference || HasNoObject() || other->HasNoObject()) return false;
    if (isSceneReference) return other->GetHashCode() == GetHashCode();
    return other->ObjectId() == ObjectId();
}

std::string PinInfo::SceneReferenceErrorMessage() const {
    if (!isSceneReference || _finderError == ComponentFinderError::None)
        return objectReference ? ""
                               : "Error trying to find reference to Object. Please check the object again.";
    std::string reason;
    switch (_finderError) {
        case ComponentFinderError::SceneNotFound:
            reason = "Reason: Scene not loaded. Please load the scene first.";
            break;
        case ComponentFinderError::SceneObjectNotFound:
            reason = "Reason: SceneObject not found. Check the path again.";
            break;
        case ComponentFinderError::ComponentNotFound:
            reason = "Reason: Component not found. Check the component name again.";
            break;
        case ComponentFinderError::None:
            break;
    }
    const SceneComponentReference& r = sceneComponentReference;
    return "Error trying to find reference to \n Scene:" + r.SceneName + "\n SceneObject:" + r.Path +
           "\n Component:" + r.ComponentName + " \n" + reason;
}

}  // namespace KelvoGames::PinObjects
