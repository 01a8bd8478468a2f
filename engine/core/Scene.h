#pragma once
// Scene: owns its root objects and its object templates, plus per-scene systems such as the
// physics world. Scenes are built by registered builder functions (see SceneManager).

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class GameObject;

// Per-scene state of an engine module, created on first use and destroyed with the scene.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
};

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }
    // True once built; objects of a scene that is still being built do not run yet.
    bool isLoaded() const { return _loaded; }

    // A new root object.
    GameObject& CreateObject(std::string name);
    // A new object template: never active, never found by lookups, copied with Instantiate.
    GameObject& CreateTemplate(std::string name);

    const std::vector<std::unique_ptr<GameObject>>& rootObjects() const { return _roots; }
    const std::vector<std::unique_ptr<GameObject>>& templates() const { return _templates; }
    int rootCount() const { return int(_roots.size()); }

    template <class T>
    T& GetSystem() {
        for (auto& [type, system] : _systems)
            if (type == typeid(T)) return static_cast<T&>(*system);
        _systems.emplace_back(typeid(T), std::make_unique<T>(*this));
        return static_cast<T&>(*_systems.back().second);
    }
    template <class T>
    T* FindSystem() const {
        for (auto& [type, system] : _systems)
            if (type == typeid(T)) return static_cast<T*>(system.get());
        return nullptr;
    }

private:
    friend class GameObject;
    friend class SceneManager;
    friend class World;
    friend class Instantiation;
    std::string _name;
    bool _loaded = false;
    std::vector<std::unique_ptr<GameObject>> _roots;
    std::vector<std::unique_ptr<GameObject>> _templates;
    std::vector<std::pair<std::type_index, std::unique_ptr<SceneSystem>>> _systems;
};

}  // namespace engine
