#pragma once
// SceneManager: scenes by name, built by registered builder functions.
//
// LoadScene replaces the open scene (single mode): its objects are destroyed, objects marked with
// DontDestroyOnLoad survive in the persistent scene. Inside a frame the switch happens at the end
// of the frame; outside a frame (start-up, tests) at once. Unknown names log an error and change
// nothing.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {

class GameObject;

using SceneBuilder = std::function<void(Scene&)>;

// The loaded scenes, by value and without allocation: at most the active and the persistent one.
class LoadedSceneList {
public:
    void Add(Scene* scene) { _scenes[_count++] = scene; }
    Scene* const* begin() const { return _scenes; }
    Scene* const* end() const { return _scenes + _count; }
    int size() const { return _count; }

private:
    Scene* _scenes[2] = {};
    int _count = 0;
};

class SceneManager {
public:
    static void RegisterScene(const std::string& name, SceneBuilder builder);
    static bool IsRegistered(const std::string& name);
    static std::vector<std::string> RegisteredNames();

    // Returns false (and logs) for an unknown name.
    static bool LoadScene(const std::string& name);
    // The open scene; an empty scene named "Untitled" before any load.
    static Scene& GetActiveScene();
    // The persistent scene that holds objects marked to survive loads.
    static Scene& GetPersistentScene();
    // Active scene first, then the persistent one.
    static LoadedSceneList LoadedScenes();

    static void DontDestroyOnLoad(GameObject& root);

    // Raised after a scene has been built and its objects activated.
    static Event<Scene&>& sceneLoaded();

    // Called by the frame loop at the end of a frame.
    static void ApplyPendingLoad();
    static bool HasPendingLoad();
    // Destroys every scene (registrations stay). For a fresh start in tests.
    static void UnloadAll();

private:
    static void LoadNow(std::string name);
};

}  // namespace engine
