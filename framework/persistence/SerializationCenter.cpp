#include "framework/persistence/SerializationCenter.h"

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"

namespace KelvoGames::Serialization {

void SerializationCenter::Awake() {
    Singleton::Awake();
    // The cached instance is the first centre; any other one, in this scene or a later one, goes.
    // (Counting centres instead would make two centres built with one scene remove each other.)
    if (_instance.Get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    engine::SceneManager::DontDestroyOnLoad(gameObject());
}

void SerializationCenter::Start() {
    if (_isLoadedAll) LoadAllEvent.Raise();
    if (_isSavedAll) SaveAllEvent.Raise();
    _isStartCalled = true;
}

std::vector<ISerializableComponent*> SerializationCenter::GetAllSerializableComponents() const {
    return engine::FindObjectsOfType<ISerializableComponent>(true);
}

void SerializationCenter::LoadAll() {
    std::vector<ISerializableComponent*> components = GetAllSerializableComponents();
    for (size_t i = 0, count = components.size(); i < count; ++i) components[i]->Load();
    _isLoadedAll = true;
    if (_isStartCalled) LoadAllEvent.Raise();
}

void SerializationCenter::SaveAll(bool updateStorage) {
    std::vector<ISerializableComponent*> components = GetAllSerializableComponents();
    for (size_t i = 0, count = components.size(); i < count; ++i) components[i]->Save(false);
    if (updateStorage) engine::Prefs::Save();
    _isSavedAll = true;
    if (_isStartCalled) SaveAllEvent.Raise();
}

}  // namespace KelvoGames::Serialization
