#pragma once
// PinInfoList: the pins of the pinned-objects tool, in order, with events for additions and
// removals.

#include <vector>

#include "engine/core/Event.h"
#include "framework/pooling/PinInfo.h"

namespace KelvoGames::PinObjects {

class PinInfoList {
public:
    std::vector<PinInfo> pinInfos;
    engine::Event<const PinInfo&> AddedEvent;
    engine::Event<const PinInfo&> RemovedEvent;

    void Add(const PinInfo& pinInfo);
    // Raises RemovedEvent even for a pin that is not listed, then removes the first equal pin.
    bool Remove(const PinInfo& pinInfo);
    void Clear() { pinInfos.clear(); }

    // First scene pin whose scene name, path and component name all match; null if none.
    PinInfo* FindBySceneComponentReference(const SceneComponentReference& reference);
    // First pin holding that object (a null object finds a pin holding none).
    PinInfo* FindByObjectReference(const engine::Object* objectReference);
    bool IsPinned(const PinInfo& pinInfo) const;
    // The listed pin equal to `pinInfo`; null if none or if no pin is given.
    PinInfo* GetReferenceFromList(const PinInfo* pinInfo);
};

}  // namespace KelvoGames::PinObjects
