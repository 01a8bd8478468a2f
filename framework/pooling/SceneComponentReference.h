#pragma once
// SceneComponentReference: a component inside a scene described by text, since a scene component
// can't be held across scene loads: the scene's name, the object's hierarchy path from its root
// ("Root/Panel/Button") and the component's type name. ComponentFinder finds it again.

#include <cstdint>
#include <string>
#include <string_view>

namespace KelvoGames::PinObjects {

struct SceneComponentReference {
    std::string SceneName;
    std::string Path;
    std::string ComponentName;

    SceneComponentReference() : _uniqueHash(Combine("", "", "")) {}
    SceneComponentReference(std::string sceneName, std::string path, std::string componentName)
        : SceneName(std::move(sceneName)),
          Path(std::move(path)),
          ComponentName(std::move(componentName)),
          _uniqueHash(Combine(SceneName, Path, ComponentName)) {}

    // Fixed at construction from the three texts; the same on every run.
    int GetHashCode() const { return _uniqueHash; }

private:
    static int Hash(std::string_view text) {
        uint32_t h = 2166136261u;  // FNV-1a: stable across runs and platforms
        for (char c : text) h = (h ^ uint8_t(c)) * 16777619u;
        return int(h);
    }
    static int Combine(std::string_view a, std::string_view b, std::string_view c) {
        return Hash(a) ^ Hash(b) ^ Hash(c);
    }
    int _uniqueHash;
};

}  // namespace KelvoGames::PinObjects
