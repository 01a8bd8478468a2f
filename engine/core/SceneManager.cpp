/*
 * Keeps the registered scene builders and two scene slots, active and persistent, in one shared
 * state. LoadScene runs LoadNow at once or, inside a frame, leaves the name for ApplyPendingLoad.
 * LoadNow takes the active scene down, builds its successor while that still counts as unloaded,
 * then marks it loaded, wakes its roots and raises sceneLoaded. It leaves the persistent scene
 * alone; UnloadAll takes both down.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {
namespace {
struct State {
    std::map<std::string, SceneBuilder> builders;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    std::string pending;
    bool hasPending = false;
    Event<Scene&> sceneLoaded;
};

// Built on the first call, so static initialisers elsewhere can register scenes whatever order
// they run in.
State& S() {
    static State state;
    return state;
}

// The scene stays in its slot until the last root is gone, so a hook asking for the active scene
// still gets this one. Roots added by hooks are destroyed too, as the list is read anew each turn.
void TakeDown(std::unique_ptr<Scene>& scene) {
    if (!scene) return;
    // Destroy roots with their hooks, last first, so the scene empties as it would object by object.
    while (!scene->rootObjects().empty()) World::Get().DestroyNow(*scene->rootObjects().back());
    scene.reset();
}
}  // namespace

void SceneManager::RegisterScene(const std::string& name, SceneBuilder builder) {
    S().builders[name] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& name) { return S().builders.count(name) > 0; }

std::vector<std::string> SceneManager::RegisteredNames() {
    std::vector<std::string> names;
    for (auto& [name, builder] : S().builders) names.push_back(name);
    return names;
}

bool SceneManager::LoadScene(const std::string& nameRef) {
    // The caller's string may live in an object this load destroys.
    const std::string name = nameRef;
    if (!IsRegistered(name)) {
        Log::Error("SCENE: cannot load scene '" + name + "': no scene of that name is registered");
        return false;
    }
    if (FrameLoop::InFrame()) {
        // A later request in the same frame replaces this one: only the last name is loaded.
        S().pending = name;
        S().hasPending = true;
    } else {
        LoadNow(name);
    }
    return true;
}

void SceneManager::LoadNow(std::string name) {
    State& s = S();
    TakeDown(s.active);
    s.active = std::make_unique<Scene>(name);
    Scene& scene = *s.active;
    // Objects built now stay inactive until the whole scene stands, then wake together.
    s.builders[name](scene);
    scene._loaded = true;
    // A list of its own, so roots created by hooks during the wake-up do not disturb the one being
    // walked.
    std::vector<GameObject*> roots;
    for (auto& r : scene.rootObjects()) roots.push_back(r.get());
    GameObject::RefreshActivityOf(roots);
    Log::Info("SCENE: loaded '" + name + "'");
    s.sceneLoaded.Raise(scene);
}

Scene& SceneManager::GetActiveScene() {
    State& s = S();
    if (!s.active) {
        s.active = std::make_unique<Scene>("Untitled");
        s.active->_loaded = true;
    }
    return *s.active;
}

Scene& SceneManager::GetPersistentScene() {
    State& s = S();
    if (!s.persistent) {
        s.persistent = std::make_unique<Scene>("DontDestroyOnLoad");
        s.persistent->_loaded = true;
    }
    return *s.persistent;
}

LoadedSceneList SceneManager::LoadedScenes() {
    State& s = S();
    LoadedSceneList scenes;
    if (s.active) scenes.Add(s.active.get());
    if (s.persistent) scenes.Add(s.persistent.get());
    return scenes;
}

void SceneManager::DontDestroyOnLoad(GameObject& root) {
    if (root.parent()) {
        Log::Warning("SCENE: DontDestroyOnLoad only works for root objects; '" + root.GetName() + "' has a parent");
        return;
    }
    Scene& persistent = GetPersistentScene();
    if (root.scene() == &persistent) return;
    GameObject::MoveRootToScene(root, persistent);
}

Event<Scene&>& SceneManager::sceneLoaded() { return S().sceneLoaded; }

bool SceneManager::HasPendingLoad() { return S().hasPending; }

void SceneManager::ApplyPendingLoad() {
    State& s = S();
    if (!s.hasPending) return;
    // Cleared before loading, so a request queued during this load stays pending for the next
    // call.
    s.hasPending = false;
    LoadNow(s.pending);
}

void SceneManager::UnloadAll() {
    State& s = S();
    s.hasPending = false;
    TakeDown(s.active);
    TakeDown(s.persistent);
}

}  // namespace engine
