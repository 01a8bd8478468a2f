#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(std::string name) : _name(std::move(name)) {}

// Objects go before the systems they may still talk to while they are taken down.
Scene::~Scene() {
    _roots.clear();
    _templates.clear();
    _systems.clear();
}

GameObject& Scene::CreateObject(std::string name) {
    _roots.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name))));
    GameObject& go = *_roots.back();
    go._scene = this;
    go.RefreshActivity();
    return go;
}

GameObject& Scene::CreateTemplate(std::string name) {
    _templates.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name))));
    GameObject& go = *_templates.back();
    go._scene = this;
    go._isTemplate = true;
    return go;
}

}  // namespace engine
