/*
 * Runs the life cycle of behaviours, queued destruction and the copying of object trees. Activate
 * enters a behaviour in sorted lists, one for all and one per frame hook. Passes over them raise
 * _passDepth; meanwhile additions wait in _added and removals leave null holes, so no list changes
 * shape while walked, and MergeAdded and Compact catch up at depth 0. Destruction goes from
 * RequestDestroy through the queue to DestroyNow, where a copy made by ReuseCopy may be parked in
 * _kept instead of freed, for a later ReuseCopy to renew and place again.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/NestedScratch.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {

World& World::Get() {
    static World world;
    return world;
}

namespace {
// Keeps `list` sorted by execution order, then by addition.
void InsertSorted(std::vector<Behaviour*>& list, Behaviour& b) {
    const int order = b.ExecutionOrder();
    // Most behaviours share order 0: appending keeps addition order without a search.
    if (list.empty() || list.back()->ExecutionOrder() <= order) {
        list.push_back(&b);
        return;
    }
    // Lands behind the last entry of equal order, which keeps addition order: a new 0 in 0, 0, 10
    // goes just before the 10.
    auto it = std::upper_bound(list.begin(), list.end(), order,
                               [](int o, const Behaviour* x) { return o < x->ExecutionOrder(); });
    list.insert(it, &b);
}

// Leaves a null instead of erasing, so a pass walking the list by index neither skips nor repeats
// an entry. Returns false when `b` was not listed.
bool Unlist(std::vector<Behaviour*>& list, Behaviour& b) {
    auto it = std::find(list.begin(), list.end(), &b);
    if (it == list.end()) return false;
    *it = nullptr;
    return true;
}
}  // namespace

void World::Insert(Behaviour& b) {
    if (_passDepth > 0) {
        // Joins the lists when the next outermost pass begins, through MergeAdded.
        _added.push_back(&b);
        return;
    }
    // The sorted insert needs lists without holes.
    Compact();
    InsertSorted(_behaviours, b);
    // Remembered on the behaviour, so that Remove searches exactly the lists it was entered in
    // here.
    const unsigned hooks = b._frameHooks = b.FrameHooks();
    if (hooks & kFixedUpdateHook) InsertSorted(_fixedUpdates, b);
    if (hooks & kUpdateHook) InsertSorted(_updates, b);
    if (hooks & kLateUpdateHook) InsertSorted(_lateUpdates, b);
}

void World::Remove(Behaviour& b) {
    if (Unlist(_behaviours, b)) {
        const unsigned hooks = b._frameHooks;
        if (hooks & kFixedUpdateHook) Unlist(_fixedUpdates, b);
        if (hooks & kUpdateHook) Unlist(_updates, b);
        if (hooks & kLateUpdateHook) Unlist(_lateUpdates, b);
        _hasHoles = true;
    }
    // It may still be waiting to be merged; left there, its pointer would enter the lists after
    // the object is gone. No pass walks _added, so it can be erased outright.
    std::erase(_added, &b);
}

void World::MergeAdded() {
    if (_passDepth > 0 || _added.empty()) return;
    // The two lists trade storage, so a frame that adds behaviours does not allocate.
    _merging.swap(_added);
    for (Behaviour* b : _merging) Insert(*b);
    _merging.clear();
}

void World::Compact() {
    if (_passDepth > 0 || !_hasHoles) return;
    std::erase(_behaviours, nullptr);
    std::erase(_fixedUpdates, nullptr);
    std::erase(_updates, nullptr);
    std::erase(_lateUpdates, nullptr);
    _hasHoles = false;
}

template <class F>
void World::ForEachRunning(const std::vector<Behaviour*>& list, F&& hook) {
    // Must come before the depth goes up, since MergeAdded does nothing inside a pass. At depth
    // above 0 the list cannot grow, so the count taken below holds for the whole pass.
    MergeAdded();
    ++_passDepth;
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = list[i];
        // Tested right before each call, because an earlier hook in the same pass may have
        // disabled or removed this behaviour.
        if (b && b->_enabledCalled && b->_started) hook(*b);
    }
    --_passDepth;
}

// Can be called again at any time: the flags let Awake run once until Renew clears them, and
// OnEnable once for each enabled stretch.
void World::Activate(Behaviour& b) {
    if (b._destroyed || !b.gameObject().activeInHierarchy()) return;
    if (!b._awoken) {
        // Set before Awake runs, so a hook that leads back here does not wake it twice. It is
        // listed first as well, so that Remove finds it if Awake destroys it.
        b._awoken = true;
        Insert(b);
        b.Awake();
        // Awake may have destroyed the behaviour or switched its object off, and then OnEnable
        // must not follow.
        if (b._destroyed || !b.gameObject().activeInHierarchy()) return;
    }
    if (b._enabled && !b._enabledCalled) {
        b._enabledCalled = true;
        b.OnEnable();
        // Disabling and enabling again before the start adds a second entry; RunPendingStarts
        // skips it once _started is set.
        if (!b._started) _pendingStart.emplace_back(&b);
    }
}

void World::Deactivate(Behaviour& b) {
    if (!b._enabledCalled) return;
    // Cleared before the hook, so a Deactivate from inside OnDisable returns at once.
    b._enabledCalled = false;
    b.OnDisable();
}

void World::EnabledChanged(Behaviour& b) {
    if (b._enabled)
        Activate(b);
    else
        Deactivate(b);
}

void World::RunPendingStarts() {
    // The size is read anew each turn: behaviours activated by a Start are started in this same
    // run. An entry that is disabled by now is dropped, and Activate queues it again when it is
    // next enabled.
    for (size_t i = 0; i < _pendingStart.size(); ++i) {
        Behaviour* b = _pendingStart[i].Get();
        if (!b || b->_started || !b->_enabledCalled) continue;
        b->_started = true;
        b->Start();
    }
    _pendingStart.clear();
}

void World::RunFixedUpdate() {
    ForEachRunning(_fixedUpdates, [](Behaviour& b) { b.FixedUpdate(); });
}
void World::RunUpdate() {
    ForEachRunning(_updates, [](Behaviour& b) { b.Update(); });
}
void World::RunLateUpdate() {
    ForEachRunning(_lateUpdates, [](Behaviour& b) { b.LateUpdate(); });
}

// Platform notifications reach behaviours that have not started yet too, as long as they run.
void World::SendApplicationPause(bool paused) {
    MergeAdded();
    ++_passDepth;
    const size_t count = _behaviours.size();
    for (size_t i = 0; i < count; ++i)
        if (Behaviour* b = _behaviours[i]; b && b->_enabledCalled) b->OnApplicationPause(paused);
    --_passDepth;
}
void World::SendApplicationFocus(bool focused) {
    MergeAdded();
    ++_passDepth;
    const size_t count = _behaviours.size();
    for (size_t i = 0; i < count; ++i)
        if (Behaviour* b = _behaviours[i]; b && b->_enabledCalled) b->OnApplicationFocus(focused);
    --_passDepth;
}
// Unlike pause and focus, this also reaches disabled behaviours, provided they have been awoken
// and not destroyed.
void World::SendApplicationQuit() {
    MergeAdded();
    ++_passDepth;
    const size_t count = _behaviours.size();
    for (size_t i = 0; i < count; ++i)
        if (Behaviour* b = _behaviours[i]; b && b->_awoken && !b->_destroyed) b->OnApplicationQuit();
    --_passDepth;
}

void World::RequestDestroy(Object& object, float delaySeconds) {
    if (delaySeconds > 0) {
        // The object is not marked as requested yet, so an immediate request can still overtake
        // this one. The clock in use now is stored too, as the due time only has meaning on that
        // clock.
        _delayed.push_back({RefBase(&object), Time::timeAsDouble() + delaySeconds, Time::inFixedTimeStep()});
        return;
    }
    if (object._destroyRequested) return;
    object._destroyRequested = true;
    _destroyQueue.emplace_back(&object);
}

void World::ProcessDestroyQueue() {
    for (size_t i = 0; i < _delayed.size();) {
        if (Time::HasReached(_delayed[i].dueTime, _delayed[i].onFixedClock)) {
            if (Object* o = _delayed[i].target.GetObject()) RequestDestroy(*o, 0);
            // The next entry has moved into place i, so i does not advance.
            _delayed.erase(_delayed.begin() + long(i));
        } else {
            ++i;
        }
    }
    // OnDestroy hooks may destroy more; keep going until nothing is left.
    while (!_destroyQueue.empty()) {
        // Taken out first, as hooks queue more; the two lists trade storage from round to round.
        _destroying.swap(_destroyQueue);
        _destroyQueue.clear();
        // Each Ref is resolved only when its turn comes: with a parent and its child both queued,
        // destroying the parent first makes the child's Ref read null.
        for (size_t i = 0; i < _destroying.size(); ++i)
            if (Object* o = _destroying[i].GetObject()) DestroyNow(*o);
        _destroying.clear();
    }
    Compact();
}

namespace {
// Refs rather than pointers, because an OnDisable may free behaviours further down the list.
void TakeDown(World& world, std::vector<Ref<Behaviour>>& behaviours) {
    for (auto& b : behaviours)
        if (b) world.Deactivate(*b);
}
}  // namespace

namespace {
// The behaviours of a tree being destroyed (OnDestroy hooks may destroy more at once).
struct DoomedBehaviours {
    std::vector<Ref<Behaviour>> list;
    void reset() { list.clear(); }
};
}  // namespace

// Destroys a game object with its subtree, or a single component. In a tree each OnDisable pass
// comes before the first OnDestroy of that walk, and the objects are freed or kept only after
// both.
void World::DestroyNow(Object& object) {
    if (auto* go = dynamic_cast<GameObject*>(&object)) {
        Ref<GameObject> self(go);
        NestedScratch<DoomedBehaviours> scratch;
        std::vector<Ref<Behaviour>>& behaviours = scratch->list;
        go->VisitTree([&](GameObject& g) {
            // With the flag set on the whole tree, a hook that calls Destroy on one of its game
            // objects queues nothing.
            g._destroyRequested = true;
            for (auto& c : g.components())
                if (auto* b = ComponentCast<Behaviour>(c.get())) behaviours.emplace_back(b);
        });
        TakeDown(*this, behaviours);
        for (auto& ref : behaviours) {
            Behaviour* b = ref.Get();
            // A hook may have destroyed this one already through a nested call.
            if (!b || b->_destroyed) continue;
            // Set before OnDestroy, so that Activate refuses the behaviour and a nested DestroyNow
            // passes it over.
            b->_destroyed = true;
            _routines.StopAllOf(b);
            // A behaviour that never woke is in no list and gets no OnDestroy.
            if (b->_awoken) {
                b->OnDestroy();
                Remove(*b);
            }
        }
        // A hook may have destroyed the root itself, which leaves nothing to detach.
        if (!self) return;
        // Reusable copies parented somewhere in this tree are taken out first, or they would be
        // freed along with it.
        KeepReusableInside(*self);
        std::unique_ptr<GameObject> owned = self->DetachFromOwner();
        // Keep moves the pointer out only when it returns true; otherwise the tree is freed here.
        if (!Keep(owned)) owned.reset();
        return;
    }
    auto* component = dynamic_cast<Component*>(&object);
    if (!component) return;
    if (dynamic_cast<Transform*>(component)) {
        Log::Error("SCENE: a Transform cannot be destroyed; destroy its GameObject '" +
                   component->gameObject().GetName() + "' instead");
        return;
    }
    GameObject& owner = component->gameObject();
    if (auto* b = ComponentCast<Behaviour>(component)) {
        Ref<Behaviour> ref(b);
        Deactivate(*b);
        // OnDisable may have destroyed the component, so the Ref is tested before the pointer is
        // used again.
        if (!ref || b->_destroyed) return;
        b->_destroyed = true;
        _routines.StopAllOf(b);
        if (b->_awoken) {
            b->OnDestroy();
            Remove(*b);
        }
        if (!ref) return;
    }
    auto& list = owner._components;
    // Looked up only now, because the hooks above may have changed the component list.
    auto it = std::find_if(list.begin(), list.end(), [component](const auto& c) { return c.get() == component; });
    if (it != list.end()) list.erase(it);
}

size_t World::BehaviourCount() const {
    return size_t(std::count_if(_behaviours.begin(), _behaviours.end(), [](Behaviour* b) { return b != nullptr; })) +
           _added.size();
}

// Calls neither OnDisable nor OnDestroy. Live objects are merely dropped from the lists, while
// kept copies, which the world owns, are freed.
void World::Clear() {
    _routines.StopAll();
    _reusable.clear();
    _kept.clear();
    _behaviours.clear();
    _fixedUpdates.clear();
    _updates.clear();
    _lateUpdates.clear();
    _added.clear();
    _pendingStart.clear();
    _destroyQueue.clear();
    _delayed.clear();
    _hasHoles = false;
}

// Takes a behaviour out of the world without calling OnDisable or OnDestroy; the flag keeps
// Activate from listing it again.
void World::Forget(Behaviour& b) {
    _routines.StopAllOf(&b);
    Remove(b);
    b._destroyed = true;
}

void Destroy(Object* object, float delaySeconds) {
    if (!object) return;
    World::Get().RequestDestroy(*object, delaySeconds);
}

void DestroyImmediate(Object* object) {
    if (object) World::Get().DestroyNow(*object);
}

// Instantiation lives here because it ends in activation, which is the world's business.
class Instantiation {
public:
    static GameObject& Run(const GameObject& original, const Object* find, Object** found,
                           std::optional<std::pair<Vector3, Quaternion>> pose, Transform* parent,
                           bool worldPositionStays) {
        std::unique_ptr<GameObject> copy;
        {
            // Ends with this block, because contexts do not nest and the hooks set off by Place
            // may instantiate in turn. The Refs are redirected in here so that Awake already finds
            // the copy's own parts, and the lookup of `find` needs the context's map; it gives
            // null for an object that was not copied.
            CloneContext context;
            copy = std::unique_ptr<GameObject>(new GameObject(original));
            context.RedirectRefs();
            if (find && found) *found = context.CopyOf(find);
        }
        copy->SetName(original.GetName() + "(Clone)");
        return Place(std::move(copy), original, pose, parent, worldPositionStays);
    }

    // Puts a copy of `original` under `parent` (or at the active scene's root), posed, and brings
    // it to life.
    static GameObject& Place(std::unique_ptr<GameObject> copy, const GameObject& original,
                             std::optional<std::pair<Vector3, Quaternion>> pose, Transform* parent,
                             bool worldPositionStays) {
        Vector3 worldPos = original.transform().position();
        Quaternion worldRot = original.transform().rotation();

        // Stays valid after the moves below, which hand over ownership but leave the object where
        // it is.
        GameObject& go = *copy;
        Scene* scene;
        if (parent) {
            GameObject& p = parent->gameObject();
            scene = p._scene;
            go._parent = &p;
            p._children.push_back(std::move(copy));
            // The template flag follows the new parent, not the original: a copy of a template
            // placed among the roots is an ordinary object.
            go.SetSceneRecursive(scene, p._isTemplate);
        } else {
            scene = &SceneManager::GetActiveScene();
            scene->_roots.push_back(std::move(copy));
            go.SetSceneRecursive(scene, false);
        }
        if (pose) {
            go.transform().SetPosition(pose->first);
            go.transform().SetRotation(pose->second);
        } else if (parent && worldPositionStays) {
            // Restores position and rotation only. The local scale is left alone, so the new
            // parent's scale shows in the copy.
            go.transform().SetPosition(worldPos);
            go.transform().SetRotation(worldRot);
        }
        // Comes last, so that hooks run on waking see the final parent, scene and pose.
        go.RefreshActivity();
        return go;
    }
};

namespace {
// The objects a tree is made of: its game objects and their components.
size_t PartsOf(GameObject& root) {
    size_t parts = 0;
    // A root with 2 components and a child with 1 make 3 + 2 = 5 parts.
    root.VisitTree([&parts](GameObject& g) { parts += 1 + g.components().size(); });
    return parts;
}

// Each transform of `copy` takes the local pose of its counterpart in `original` (same shape).
void RestoreLocalPoses(const GameObject& original, GameObject& copy) {
    const Transform& from = original.transform();
    Transform& to = copy.transform();
    to.SetLocalPosition(from.localPosition());
    to.SetLocalRotation(from.localRotation());
    to.SetLocalScale(from.localScale());
    const auto& originals = original.children();
    const auto& copies = copy.children();
    // Children are paired by index, so this relies on the copy's siblings standing in the
    // original's order.
    for (size_t i = 0; i < originals.size() && i < copies.size(); ++i) RestoreLocalPoses(*originals[i], *copies[i]);
}
}  // namespace

// Takes ownership and returns true only for a listed copy whose original is alive and whose part
// count is unchanged. Otherwise `owned` stays with the caller.
bool World::Keep(std::unique_ptr<GameObject>& owned) {
    if (!owned || _reusable.empty()) return false;
    auto it = std::find_if(_reusable.begin(), _reusable.end(),
                           [&owned](const Reusable& r) { return r.copy.GetObject() == owned.get(); });
    if (it == _reusable.end()) return false;
    // Copied out because the erase below invalidates `it`.
    const RefBase original = it->original;
    const size_t parts = it->parts;
    _reusable.erase(it);
    // A part added or destroyed during the copy's life changes the count, say from 5 to 4, and the
    // copy no longer matches its original.
    if (!original.IsAlive() || PartsOf(*owned) != parts) return false;
    owned->VisitTree([](GameObject& g) {
        g._activeInHierarchy = false;
        g._scene = nullptr;
        // Refs from the life just ended now read null, including those in the destroy queue and
        // the delayed list, so a leftover request cannot hit the copy's next life.
        g.RenewSlot();
        for (auto& c : g._components) c->RenewSlot();
    });
    _kept.push_back({original, std::move(owned)});
    return true;
}

void World::KeepReusableInside(GameObject& root) {
    // Backwards, because Keep erases entry i and the ones below must not shift. It also takes a
    // later-listed copy out of an earlier one before the earlier one's parts are counted.
    for (size_t i = _reusable.size(); i-- > 0;) {
        auto* copy = static_cast<GameObject*>(_reusable[i].copy.GetObject());
        // IsChildOf holds for the root itself, so it is excluded by name; DestroyNow offers it to
        // Keep afterwards.
        if (!copy || copy == &root || !copy->transform().IsChildOf(root.transform())) continue;
        std::unique_ptr<GameObject> owned = copy->DetachFromOwner();
        if (!Keep(owned)) owned.reset();
    }
}

void World::Renew(GameObject& copy) {
    _renewing.clear();
    copy.VisitTree([this](GameObject& g) {
        _renewing.push_back(&g);
        for (auto& c : g._components) _renewing.push_back(c.get());
    });
    // A new copy's parts take consecutive ids in the order they are made: the same order again.
    std::sort(_renewing.begin(), _renewing.end(),
              [](const Object* a, const Object* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    for (Object* part : _renewing) {
        part->TakeNextInstanceId();
        part->_destroyRequested = false;
    }
    _renewing.clear();
    // A second walk, so that OnReuse runs only when all parts have their new ids.
    copy.VisitTree([](GameObject& g) {
        for (auto& c : g._components)
            if (auto* b = ComponentCast<Behaviour>(c.get())) {
                // Cleared flags make Activate treat the behaviour as new: Awake, OnEnable and a
                // queued Start follow again.
                b->_awoken = b->_started = b->_enabledCalled = b->_destroyed = false;
                b->_frameHooks = 0;
                b->OnReuse();
            }
    });
}

GameObject& World::ReuseCopy(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
    // Copies whose original is gone are never asked for again.
    std::erase_if(_kept, [](const Kept& k) { return !k.original.IsAlive(); });
    // Drops entries for copies that were freed without being kept.
    std::erase_if(_reusable, [](const Reusable& r) { return !r.copy.IsAlive(); });
    const std::pair pose{position, rotation};
    for (auto it = _kept.rbegin(); it != _kept.rend(); ++it) {
        if (it->original.GetObject() != &original) continue;
        std::unique_ptr<GameObject> copy = std::move(it->copy);
        // std::next(it).base() is the forward iterator to the element `it` stands on. The erase
        // ends the use of `it`, and this branch returns.
        _kept.erase(std::next(it).base());
        GameObject& go = *copy;
        // Renewed before being placed, since Place activates the copy and Activate goes by the
        // flags that Renew clears.
        Renew(go);
        RestoreLocalPoses(original, go);
        // Listed before Place, because a hook run there may already destroy the copy, and Keep
        // accepts only listed ones.
        _reusable.push_back({RefBase(&go), RefBase(&original), PartsOf(go)});
        return Instantiation::Place(std::move(copy), original, pose, parent, false);
    }
    const int64_t firstId = Object::NextInstanceId();
    GameObject& go = Instantiation::Run(original, nullptr, nullptr, pose, parent, false);
    // Only a copy whose making made nothing else (no object built in an Awake) is kept: its parts
    // then took the ids a renewed copy takes again.
    const size_t parts = PartsOf(go);
    // With firstId 100 and 5 parts the next id must be 105; 107 would mean that two other objects
    // were made along the way.
    if (Object::NextInstanceId() - firstId == int64_t(parts)) {
        _reusable.push_back({RefBase(&go), RefBase(&original), parts});
        ReserveForCopies();
    }
    return go;
}

void World::KeepCopiesOf(const GameObject& original, size_t count) {
    // Only copies lying idle count, not live ones: with 3 kept and a count of 8 five are made,
    // with 9 kept none.
    size_t kept = size_t(std::count_if(_kept.begin(), _kept.end(),
                                       [&original](const Kept& k) { return k.original.GetObject() == &original; }));
    for (; kept < count; ++kept) {
        std::unique_ptr<GameObject> copy;
        {
            // The destructor switches the spare ids off when the block is left, even by an
            // exception.
            struct SpareIds {
                SpareIds() { Object::UseSpareIds(true); }
                ~SpareIds() { Object::UseSpareIds(false); }
            } spare;
            CloneContext context;
            copy = std::unique_ptr<GameObject>(new GameObject(original));
            context.RedirectRefs();
        }
        copy->SetName(original.GetName() + "(Clone)");
        copy->VisitTree([](GameObject& g) {
            for (auto& c : g._components)
                if (auto* b = ComponentCast<Behaviour>(c.get())) b->ReserveStorage();
        });
        // Stored without going through Place; ReuseCopy does that when it hands the copy out.
        _kept.push_back({RefBase(&original), std::move(copy)});
    }
    ReserveForCopies();
    // A copy taken back without a parent goes among the active scene's roots, its behaviours into
    // the world's lists, its destruction among the delayed ones: room there for all kept copies.
    auto& roots = SceneManager::GetActiveScene()._roots;
    roots.reserve(roots.size() + _kept.size());
    // `behaviours` sums over all kept copies, while `largest` is the biggest single tree, as
    // _renewing holds one tree at a time.
    size_t behaviours = 0, largest = 0;
    for (const Kept& k : _kept) {
        k.copy->VisitTree([&behaviours](GameObject& g) {
            for (auto& c : g._components) behaviours += ComponentCast<Behaviour>(c.get()) != nullptr;
        });
        largest = std::max(largest, PartsOf(*k.copy));
    }
    // Each list gets room for all of the behaviours, an upper bound whichever hooks they turn out
    // to have.
    for (auto* list : {&_behaviours, &_fixedUpdates, &_updates, &_lateUpdates, &_added, &_merging})
        list->reserve(list->size() + behaviours);
    _pendingStart.reserve(_pendingStart.size() + behaviours);
    _delayed.reserve(_delayed.size() + _kept.size());
    _destroyQueue.reserve(_destroyQueue.size() + _kept.size());
    _destroying.reserve(_destroying.size() + _kept.size());
    _renewing.reserve(largest);
}

void World::ReserveForCopies() {
    // Every copy is either live (listed as reusable) or kept; a kept one taken back is listed again.
    const size_t copies = _reusable.size() + _kept.size();
    // Asks for double, so that copies added one by one do not reallocate each time: 10 copies
    // against a capacity of 8 reserve 20.
    if (_reusable.capacity() < copies) _reusable.reserve(copies * 2);
    if (_kept.capacity() < copies) _kept.reserve(copies * 2);
}

GameObject& Reuse(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
    return World::Get().ReuseCopy(original, position, rotation, parent);
}

void KeepCopies(const GameObject& original, size_t count) { World::Get().KeepCopiesOf(original, count); }

namespace detail {
GameObject& InstantiateWithMap(const GameObject& original, const Object* find, Object** found,
                               std::optional<std::pair<Vector3, Quaternion>> pose, Transform* parent,
                               bool worldPositionStays) {
    return Instantiation::Run(original, find, found, pose, parent, worldPositionStays);
}
}  // namespace detail

GameObject& Instantiate(const GameObject& original) {
    // With neither pose nor parent, Place puts the copy among the active scene's roots and leaves
    // its transform as copied.
    return Instantiation::Run(original, nullptr, nullptr, std::nullopt, nullptr, false);
}
GameObject& Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    return Instantiation::Run(original, nullptr, nullptr, std::nullopt, parent, worldPositionStays);
}
GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
    // The last argument has no effect here, since Place looks at it only when no pose is given.
    return Instantiation::Run(original, nullptr, nullptr, std::pair{position, rotation}, parent, false);
}

}  // namespace engine
