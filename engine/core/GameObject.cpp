#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/NestedScratch.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {

// The Transform goes in first, so _transform is valid before anything else can be attached.
GameObject::GameObject(std::string name) : Object(std::move(name)) {
    auto t = std::make_unique<Transform>();
    _transform = t.get();
    t->_gameObject = this;
    _components.push_back(std::move(t));
}

// Parent, scene, template flag and hierarchy activity keep their defaults, so a copy stays
// inactive until its maker places it and refreshes it.
GameObject::GameObject(const GameObject& other)
    : Object(other), _tag(other._tag), _layer(other._layer), _activeSelf(other._activeSelf) {
    for (auto& c : other._components) {
        auto copy = c->Clone();
        // Component's copy constructor leaves the owner null, so it is set here; _transform must
        // likewise point at the copy's own Transform, not the source's.
        copy->_gameObject = this;
        if (auto* t = dynamic_cast<Transform*>(copy.get())) _transform = t;
        _components.push_back(std::move(copy));
    }
    for (auto& child : other._children) {
        auto copy = std::unique_ptr<GameObject>(new GameObject(*child));
        copy->_parent = this;
        _children.push_back(std::move(copy));
    }
}

GameObject::~GameObject() {
    // Children first, then components in reverse, so a component never outlives what it was added after.
    _children.clear();
    while (!_components.empty()) _components.pop_back();
}

GameObject& GameObject::Create(std::string name) { return SceneManager::GetActiveScene().CreateObject(std::move(name)); }

GameObject& GameObject::Create(std::string name, Transform& parent) {
    GameObject& p = parent.gameObject();
    // The constructor is private, so std::make_unique cannot reach it.
    p._children.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name))));
    GameObject& go = *p._children.back();
    go._parent = &p;
    go._scene = p._scene;
    go._isTemplate = p._isTemplate;
    go.RefreshActivity();
    return go;
}

// The component is stored before it is activated, so its hooks can already find it on the object.
// On an inactive object nothing is activated until a later refresh.
void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    component->_gameObject = this;
    Component* raw = component.get();
    _components.push_back(std::move(component));
    if (_activeInHierarchy)
        if (auto* b = ComponentCast<Behaviour>(raw)) World::Get().Activate(*b);
}

// Under an inactive parent only _activeSelf changes: the computed activity stays false and no
// hooks follow.
void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshActivity();
}

namespace {
// Reads the parent's cached flag, so parents must be refreshed before their children. A root
// counts as active only while its scene is loaded.
bool ComputeActive(const GameObject& go, const GameObject* parent, const Scene* scene, bool isTemplate) {
    if (!go.activeSelf() || isTemplate) return false;
    if (parent) return parent->activeInHierarchy();
    return scene && scene->isLoaded();
}
}  // namespace

namespace {
// The lists of one refresh (activation hooks may change activity again, so refreshes nest).
struct RefreshLists {
    std::vector<GameObject*> changed;
    std::vector<Ref<Behaviour>> behaviours;
    void reset() {
        changed.clear();
        behaviours.clear();
    }
};

// Lower execution order first, ties in list order. Insertion sort for the few behaviours of a
// steady frame's change (std::stable_sort takes a buffer); a scene's worth goes to the library.
void SortByExecutionOrder(std::vector<Ref<Behaviour>>& behaviours) {
    auto before = [](const Ref<Behaviour>& a, const Ref<Behaviour>& b) {
        return a->ExecutionOrder() < b->ExecutionOrder();
    };
    if (behaviours.size() > 32) {
        std::stable_sort(behaviours.begin(), behaviours.end(), before);
        return;
    }
    for (size_t i = 1; i < behaviours.size(); ++i)
        for (size_t j = i; j > 0 && before(behaviours[j], behaviours[j - 1]); --j)
            std::swap(behaviours[j], behaviours[j - 1]);
}
}  // namespace

void GameObject::RefreshActivityOf(std::span<GameObject* const> roots) {
    NestedScratch<RefreshLists> scratch;
    std::vector<GameObject*>& changed = scratch->changed;
    auto collect = [&changed](auto& self, GameObject& go) -> void {
        bool now = ComputeActive(go, go._parent, go._scene, go._isTemplate);
        if (now == go._activeInHierarchy) return;
        go._activeInHierarchy = now;
        changed.push_back(&go);
        for (auto& child : go._children) self(self, *child);
    };
    for (GameObject* root : roots) collect(collect, *root);
    if (changed.empty()) return;

    std::vector<Ref<Behaviour>>& behaviours = scratch->behaviours;
    for (GameObject* go : changed)
        for (auto& c : go->_components)
            if (auto* b = ComponentCast<Behaviour>(c.get())) behaviours.emplace_back(b);
    World& world = World::Get();
    if (changed.front()->_activeInHierarchy) {
        SortByExecutionOrder(behaviours);
        for (auto& b : behaviours)
            if (b) world.Activate(*b);
    } else {
        for (auto& b : behaviours)
            if (b) world.Deactivate(*b);
    }
}

void GameObject::MoveRootToScene(GameObject& root, Scene& scene) {
    std::unique_ptr<GameObject> self = root.DetachFromOwner();
    if (!self) return;
    scene._roots.push_back(std::move(self));
    root.SetSceneRecursive(&scene, false);
    root.RefreshActivity();
}

void GameObject::SetSceneRecursive(Scene* scene, bool isTemplate) {
    VisitTree([scene, isTemplate](GameObject& go) {
        go._scene = scene;
        go._isTemplate = isTemplate;
    });
}

// Hands ownership to the caller, who must store the pointer or the object is destroyed with it.
// _scene is left as it was; null means no owner was found.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    std::vector<std::unique_ptr<GameObject>>* owner = nullptr;
    if (_parent)
        owner = &_parent->_children;
    else if (_scene)
        owner = _isTemplate ? &_scene->_templates : &_scene->_roots;
    if (!owner) return nullptr;
    auto it = std::find_if(owner->begin(), owner->end(), [this](const auto& p) { return p.get() == this; });
    if (it == owner->end()) return nullptr;
    std::unique_ptr<GameObject> self = std::move(*it);
    owner->erase(it);
    _parent = nullptr;
    return self;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == _parent) return;
    // The walk starts at newParent itself, so making an object its own parent is refused too.
    for (GameObject* p = newParent; p; p = p->_parent) {
        if (p == this) {
            Log::Error("SCENE: cannot make '" + GetName() + "' a child of its own descendant '" + newParent->GetName() + "'");
            return;
        }
    }
    // World values depend on the current parent, so they are read before the object is detached.
    Vector3 worldPos = _transform->position();
    Quaternion worldRot = _transform->rotation();
    Vector3 worldScale = _transform->lossyScale();
    Scene* scene = newParent ? newParent->_scene : _scene;
    bool isTemplate = newParent ? newParent->_isTemplate : _isTemplate;

    std::unique_ptr<GameObject> self = DetachFromOwner();
    if (!self) return;
    if (newParent) {
        _parent = newParent;
        newParent->_children.push_back(std::move(self));
    } else if (scene) {
        (isTemplate ? scene->_templates : scene->_roots).push_back(std::move(self));
    }
    SetSceneRecursive(scene, isTemplate);
    if (worldPositionStays) {
        _transform->SetPosition(worldPos);
        _transform->SetRotation(worldRot);
        Vector3 parentScale = newParent ? newParent->_transform->lossyScale() : Vector3::one();
        // Local scale is world scale over parent scale per axis: 6 under a parent of 2 gives 3,
        // and a parent scale of 0 gives 0 instead of a division by zero.
        auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
        _transform->SetLocalScale({div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y),
                                   div(worldScale.z, parentScale.z)});
    } else {
        // Local values are kept, so the world pose follows the new parent; no setter runs here, so
        // the transform is told directly.
        _transform->OnParentChanged();
    }
    RefreshActivity();
}

namespace {
// Searches scene by scene, parents before children. VisitTree cannot be cut short, so once `done`
// is set the remaining visits return at once and the search ends after that root.
template <class Pred>
void FindActive(Pred&& pred, std::vector<GameObject*>& out, bool firstOnly) {
    for (Scene* scene : SceneManager::LoadedScenes()) {
        for (auto& root : scene->rootObjects()) {
            bool done = false;
            root->VisitTree([&](GameObject& go) {
                if (done || !go.activeInHierarchy() || !pred(go)) return;
                out.push_back(&go);
                done = firstOnly;
            });
            if (done) return;
        }
    }
}
}  // namespace

GameObject* GameObject::Find(std::string_view name) {
    std::vector<GameObject*> out;
    FindActive([name](const GameObject& go) { return go.GetName() == name; }, out, true);
    return out.empty() ? nullptr : out.front();
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    FindActive([tag](const GameObject& go) { return go.CompareTag(tag); }, out, true);
    return out.empty() ? nullptr : out.front();
}

// Results come in tree order and stay owned by the scene tree; no match gives an empty vector.
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    FindActive([tag](const GameObject& go) { return go.CompareTag(tag); }, out, false);
    return out;
}

}  // namespace engine
