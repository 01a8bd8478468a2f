#pragma once
// World: the running side of the object model. It keeps the behaviours that get lifecycle hooks,
// runs those hooks in frame order, owns the routine runner, and carries out destruction and
// instantiation. There is one world; the frame loop drives it.

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Quaternion.h"
#include "engine/routine/Routine.h"

namespace engine {

class World {
public:
    static World& Get();

    // Hooks, in frame order. Each pass walks the behaviours as they stood when it began.
    void RunPendingStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    // Destruction requested with Destroy happens here, at the end of the frame.
    void ProcessDestroyQueue();
    void RequestDestroy(Object& object, float delaySeconds);
    void DestroyNow(Object& object);

    RoutineRunner& routines() { return _routines; }
    size_t BehaviourCount() const;

    // For the object model: a behaviour's object became active in the hierarchy, or stopped being.
    void Activate(Behaviour& b);
    void Deactivate(Behaviour& b);
    void EnabledChanged(Behaviour& b);
    // A behaviour freed without the destruction path (its object was freed directly).
    void Forget(Behaviour& b);
    void Clear();

    // Reuse's work (below).
    GameObject& ReuseCopy(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent);
    // KeepCopies' work (below).
    void KeepCopiesOf(const GameObject& original, size_t count);

private:
    template <class F>
    void ForEachRunning(const std::vector<Behaviour*>& list, F&& hook);
    void Insert(Behaviour& b);
    void Remove(Behaviour& b);
    void MergeAdded();
    void Compact();

    std::vector<Behaviour*> _behaviours;  // sorted by execution order, then by addition
    // The same order, holding only the behaviours that override each per-frame hook.
    std::vector<Behaviour*> _fixedUpdates, _updates, _lateUpdates;
    std::vector<Behaviour*> _added;       // added while a pass was running
    std::vector<Behaviour*> _merging;     // the added ones being listed
    std::vector<Ref<Behaviour>> _pendingStart;
    struct Delayed {
        RefBase target;
        double dueTime;
        bool onFixedClock;  // asked for inside a fixed step: due by the fixed-step time
    };
    std::vector<RefBase> _destroyQueue;
    std::vector<RefBase> _destroying;  // the round being destroyed (the frame loop's, never nested)
    std::vector<Delayed> _delayed;
    // Live copies made by Reuse, with the number of objects each was made of (one that gained or
    // lost parts since is freed when destroyed, not kept).
    struct Reusable {
        RefBase copy;
        RefBase original;
        size_t parts;
    };
    std::vector<Reusable> _reusable;
    // Destroyed copies kept for their original's next Reuse, owned here and out of every scene.
    struct Kept {
        RefBase original;
        std::unique_ptr<GameObject> copy;
    };
    std::vector<Kept> _kept;
    std::vector<Object*> _renewing;  // the parts of a copy being renewed, in the order they were made
    // Keeps the tree `owned` (just destroyed) if Reuse made it and it is whole; false if not.
    bool Keep(std::unique_ptr<GameObject>& owned);
    // Keeps the copies Reuse made inside a tree being destroyed, its parts already told.
    void KeepReusableInside(GameObject& root);
    void Renew(GameObject& copy);
    // Room in the lists of copies for every copy there is, so none grows when one is made or kept.
    void ReserveForCopies();
    RoutineRunner _routines;
    int _passDepth = 0;
    bool _hasHoles = false;
};

// Destroys the object (a GameObject with its children, or one component) at the end of the frame,
// or `delaySeconds` of scaled time later. It keeps working until then; Refs read null afterwards.
void Destroy(Object* object, float delaySeconds = 0);
inline void Destroy(Object& object, float delaySeconds = 0) { Destroy(&object, delaySeconds); }
// Destroys at once. Not to be used while the caller walks the object's own components or children.
void DestroyImmediate(Object* object);

// Copies an object (usually a template) with its components and children; references among the
// copied parts are pointed at their copies. The copy is named after the original with "(Clone)".
GameObject& Instantiate(const GameObject& original);
GameObject& Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays = false);
GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
template <class T>
    requires std::is_base_of_v<Component, T>
T& Instantiate(const T& original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
// Instantiate for copies made again and again (the effects of one event). Once a copy made by
// Reuse is destroyed (its hooks run, Refs to it read null), it is kept instead of freed; the next
// Reuse of the same original takes it back with the storage it had, so no allocation, as a fresh
// copy: the instance ids a new copy would take, in the order its parts were made; its transforms'
// local poses from `original`; Awake, OnEnable and Start again, after every behaviour already
// listed; placed as Instantiate places a copy. Two things differ from a new copy, so set them on
// every copy taken: fields its last user changed stay changed, and the Refs its own parts held to
// each other read null (look them up again). A copy that gained or lost parts is freed, not kept.
GameObject& Reuse(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
// Makes copies of `original` ahead of their use (at a load), until `count` of them are kept for
// Reuse, so that the first effects of play allocate nothing. Each is what Instantiate would make
// (its parts' Refs to each other point within it), with the storage its first life takes
// (ReserveStorage); it runs no hook until Reuse takes it. They take ids outside the live
// sequence, so every object made later has the id it would have had, and Reuse gives one the ids
// of a new copy, as it does for every copy it takes back.
void KeepCopies(const GameObject& original, size_t count);
template <class T>
    requires std::is_base_of_v<Component, T>
T& Instantiate(const T& original, Transform* parent = nullptr);

// Lookups over the loaded scenes in hierarchy order, including derived types. Inactive objects
// are skipped unless asked for; templates never appear.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (Scene* scene : SceneManager::LoadedScenes())
        for (auto& root : scene->rootObjects())
            if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Scene* scene : SceneManager::LoadedScenes())
        for (auto& root : scene->rootObjects()) {
            auto found = root->GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), found.begin(), found.end());
        }
    return out;
}

namespace detail {
GameObject& InstantiateWithMap(const GameObject& original, const Object* find, Object** found,
                               std::optional<std::pair<Vector3, Quaternion>> pose, Transform* parent,
                               bool worldPositionStays);
}

template <class T>
    requires std::is_base_of_v<Component, T>
T& Instantiate(const T& original, Vector3 position, Quaternion rotation, Transform* parent) {
    Object* found = nullptr;
    detail::InstantiateWithMap(original.gameObject(), &original, &found, std::pair{position, rotation}, parent,
                               false);
    return *static_cast<T*>(found);
}
template <class T>
    requires std::is_base_of_v<Component, T>
T& Instantiate(const T& original, Transform* parent) {
    Object* found = nullptr;
    detail::InstantiateWithMap(original.gameObject(), &original, &found, std::nullopt, parent, false);
    return *static_cast<T*>(found);
}

}  // namespace engine
