#pragma once
// GameObject: a named node of the scene tree with a tag, a layer, an active flag, a Transform and
// its components. It owns its components and its children. Objects live in a scene (its root
// objects and their descendants) or are object templates held by a scene: templates never run,
// and Instantiate copies them into the scene.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    // A new active object at the root of the active scene (as a scene builder or game code makes).
    static GameObject& Create(std::string name = "GameObject");
    // A new object as the last child of `parent`, in the parent's scene.
    static GameObject& Create(std::string name, Transform& parent);

    ~GameObject() override;

    Transform& transform() const { return *_transform; }
    Scene* scene() const { return _scene; }
    bool IsTemplate() const { return _isTemplate; }

    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        AttachComponent(std::move(component));
        return ref;
    }

    // Lookups by type include derived types, in component order.
    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = ComponentCast<T>(c.get()); t) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* t = ComponentCast<T>(c.get()); t) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy && !_isTemplate) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& child : _children)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        ForEachComponentInChildren<T>(includeInactive, [&out](T& t) { out.push_back(&t); });
        return out;
    }
    // Calls `visit` with each T that GetComponentsInChildren would list, in its order, without
    // making the list.
    template <class T, class F>
    void ForEachComponentInChildren(bool includeInactive, F&& visit) const {
        if (!includeInactive && !_activeInHierarchy && !_isTemplate) return;
        for (auto& c : _components)
            if (auto* t = ComponentCast<T>(c.get()); t) visit(*t);
        for (auto& child : _children) child->ForEachComponentInChildren<T>(includeInactive, visit);
    }
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* g = this; g; g = g->_parent)
            if (includeInactive || g->_activeInHierarchy || g->_isTemplate)
                if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    GameObject* parent() const { return _parent; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return _children; }
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    // Room for `count` children in all, so that children added later, up to that many (effects
    // placed beside an object in play), find their place without the list growing.
    void ReserveChildren(size_t count) { _children.reserve(count); }

    // Calls `visit` for this object and every descendant, parents before children.
    template <class F>
    void VisitTree(F&& visit) {
        visit(*this);
        for (size_t i = 0; i < _children.size(); ++i) _children[i]->VisitTree(visit);
    }

    // Finds active objects of the loaded scenes.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class Scene;
    friend class World;
    friend class Transform;
    friend class Instantiation;
    friend class SceneManager;
    explicit GameObject(std::string name);
    GameObject(const GameObject& other);  // copies name, tag, layer, flag and components

    void AttachComponent(std::unique_ptr<Component> component);
    std::unique_ptr<GameObject> DetachFromOwner();
    void SetSceneRecursive(Scene* scene, bool isTemplate);
    // Brings the cached hierarchy activity up to date and sends the hooks that follow from it.
    void RefreshActivity() {
        GameObject* self = this;
        RefreshActivityOf({&self, 1});
    }
    // The same for several trees at once, so their hooks follow one execution order.
    static void RefreshActivityOf(std::span<GameObject* const> roots);
    static void MoveRootToScene(GameObject& root, Scene& scene);

    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _isTemplate = false;
    Scene* _scene = nullptr;
    GameObject* _parent = nullptr;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<std::unique_ptr<GameObject>> _children;
};

// The component's shortcuts to its owner, here beside what they read.
inline Transform& Component::transform() const { return _gameObject->transform(); }
inline const std::string& Component::tag() const { return _gameObject->tag(); }
inline bool Component::CompareTag(std::string_view tag) const { return _gameObject->CompareTag(tag); }
template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return _gameObject->GetComponentInParent<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _gameObject->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
