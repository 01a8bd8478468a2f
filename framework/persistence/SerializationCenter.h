#pragma once
// SerializationCenter: loads or saves every persisted component of the loaded scenes at once.
// The first centre survives scene loads; a later one removes its own object at creation, so the
// first keeps its flags and subscribers. LoadAllEvent and SaveAllEvent follow the same deferral
// as a component's events: nothing is raised before the centre's start step.

#include <vector>

#include "engine/core/Event.h"
#include "framework/core/Singleton.h"
#include "framework/persistence/ISerializableComponent.h"

namespace KelvoGames::Serialization {

class SerializationCenter : public Singleton<SerializationCenter> {
    ENGINE_COMPONENT(SerializationCenter)

    engine::Event<> LoadAllEvent;
    engine::Event<> SaveAllEvent;

    bool IsLoadedAll() const { return _isLoadedAll; }
    bool IsSavedAll() const { return _isSavedAll; }

    void LoadAll();
    // Writes every record, then flushes the store once if `updateStorage`.
    void SaveAll(bool updateStorage = true);
    // Every persisted component of the loaded scenes, inactive objects included, in hierarchy order.
    std::vector<ISerializableComponent*> GetAllSerializableComponents() const;

    void Awake() override;
    void Start() override;

private:
    bool _isStartCalled = false;
    bool _isLoadedAll = false;
    bool _isSavedAll = false;
};

}  // namespace KelvoGames::Serialization
