/*
 * Holds pins in insertion order and answers lookups by scanning from the front, so the first match
 * wins. Add announces a pin after storing it and Remove before erasing it, so a listed pin is
 * still in the list when either event starts. The pointers returned by the lookups point into the
 * vector and must not be kept across additions or removals.
 */
#include "framework/pooling/PinInfoList.h"

namespace KelvoGames::PinObjects {

void PinInfoList::Add(const PinInfo& pinInfo) {
    pinInfos.push_back(pinInfo);
    AddedEvent.Raise(pinInfos.back());
}

bool PinInfoList::Remove(const PinInfo& pinInfo) {
    // A copy, since a handler may change the list the argument lives in.
    const PinInfo removed = pinInfo;
    RemovedEvent.Raise(removed);
    // Iteration starts only after the handlers have run, so their changes to the list cannot
    // invalidate the iterator.
    for (auto it = pinInfos.begin(); it != pinInfos.end(); ++it)
        if (it->Equals(&removed)) {
            pinInfos.erase(it);
            return true;
        }
    return false;
}

PinInfo* PinInfoList::FindBySceneComponentReference(const SceneComponentReference& reference) {
    for (PinInfo& pin : pinInfos) {
        const SceneComponentReference& r = pin.sceneComponentReference;
        if (pin.isSceneReference && r.SceneName == reference.SceneName && r.Path == reference.Path &&
            r.ComponentName == reference.ComponentName)
            return &pin;
    }
    return nullptr;
}

PinInfo* PinInfoList::FindByObjectReference(const engine::Object* objectReference) {
    for (PinInfo& pin : pinInfos)
        if (pin.objectReference.GetObject() == objectReference) return &pin;
    return nullptr;
}

bool PinInfoList::IsPinned(const PinInfo& pinInfo) const {
    for (const PinInfo& pin : pinInfos)
        if (pin.Equals(&pinInfo)) return true;
    return false;
}

PinInfo* PinInfoList::GetReferenceFromList(const PinInfo* pinInfo) {
    if (!pinInfo) return nullptr;
    for (PinInfo& pin : pinInfos)
        if (pin.Equals(pinInfo)) return &pin;
    return nullptr;
}

}  // namespace KelvoGames::PinObjects
