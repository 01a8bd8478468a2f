#pragma once
// SerializationSettings: where a persisted component keeps its record, set when the scene is set
// up. The key names the stored record, so it must be unique per component and never change
// across versions.

#include <string>

#include "framework/persistence/SerializationUtils.h"

namespace KelvoGames::Serialization {

class SerializationSettings {
public:
    SerializationSettings() = default;
    explicit SerializationSettings(std::string key, bool loadOnAwake = true)
        : _key(std::move(key)), _loadOnAwake(loadOnAwake) {}

    const std::string& Key() const { return _key; }
    // Load the record when the component is created.
    bool LoadOnAwake() const { return _loadOnAwake; }

    void SetKey(std::string key) { _key = std::move(key); }
    void SetLoadOnAwake(bool loadOnAwake) { _loadOnAwake = loadOnAwake; }

private:
    std::string _key{SerializationUtils::UndefinedPlayerPrefsKey};
    bool _loadOnAwake = true;
};

}  // namespace KelvoGames::Serialization
