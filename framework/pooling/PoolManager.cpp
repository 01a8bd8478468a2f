/*
 * Hands out copies of template objects by pool name and takes them back for reuse. Each pool keeps
 * a free list and a busy list: GetInstance moves a copy from free to busy, FreeInstance moves it
 * back, and both call the copy's hook on the way. Release hooks may call back into the manager, so
 * a pool is looked up by name again after one has run, and loops over the pools work from copied
 * names. Awake builds the pools of the set-up list; CreatePool can add others later.
 */
#include "framework/pooling/PoolManager.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace KelvoGames::Pooling {

void PoolManager::Awake() {
    Singleton::Awake();
    for (size_t i = 0, count = _poolingObjects.size(); i < count; ++i) {
        const PoolingObject& entry = _poolingObjects[i];
        PoolObject* templateObject = entry.templateObject.Get();
        if (!templateObject) {
            engine::Log::Warning("POOL: set-up entry '" + entry.name + "' has no template; no pool made");
            continue;
        }
        // The pool is named after the template's object, not entry.name, so GetInstance must be
        // given that name. The limit of 1 has no effect because isLimited is false.
        CreatePool(templateObject->gameObject().GetName(), templateObject, entry.count, 1, false);
    }
}

PoolManager::Pool* PoolManager::Find(const std::string& name) {
    auto it = _pools.find(name);
    return it == _pools.end() ? nullptr : &it->second;
}

const PoolManager::Pool* PoolManager::FindPool(const std::string& name) const {
    auto it = _pools.find(name);
    return it == _pools.end() ? nullptr : &it->second;
}

bool PoolManager::PoolExists(const std::string& name) const {
    return _pools.contains(name);
}

// Copies destroyed by other code read null; drop them so they are never handed out.
void PoolManager::ForgetDestroyed(Pool& pool) {
    auto dead = [](const engine::Ref<PoolObject>& r) { return !r; };
    std::erase_if(pool.freeInstances, dead);
    std::erase_if(pool.busyInstances, dead);
}

void PoolManager::CreatePool(const std::string& name, PoolObject* templateObject, int initialCount,
                             int limitCount, bool isLimited) {
    if (PoolExists(name)) {
        engine::Log::Error("A pool already exists with name: " + name);
        return;
    }
    engine::GameObject& container = engine::GameObject::Create(name, transform());
    Pool pool;
    pool.isLimited = isLimited;
    pool.limitCount = limitCount;
    pool.templateObject = templateObject;
    pool.parentPool = &container;
    if (templateObject) {
        for (int i = 0; i < initialCount; ++i) {
            PoolObject& copy = engine::Instantiate(*templateObject, &container.transform());
            copy.gameObject().SetName(copy.gameObject().GetName() + std::to_string(i));
            copy.gameObject().SetActive(false);
            pool.freeInstances.emplace_back(&copy);
        }
    } else {
        engine::Log::Warning("There is no template for the pool: " + name);
    }
    _pools.emplace(name, std::move(pool));
}

PoolObject* PoolManager::GetInstance(const std::string& name) {
    Pool* pool = Find(name);
    if (!pool) {
        engine::Log::Error("There is no pool with name:  " + name + " ! can't return any object");
        return nullptr;
    }
    ForgetDestroyed(*pool);
    PoolObject* instance = nullptr;
    if (pool->freeInstances.empty()) {
        // With a limit of 3, copies A, B and C busy and none free, a request releases A, the
        // oldest, and hands it out again, leaving the order B, C, A. Below the limit a new copy is
        // made instead.
        bool recycle = pool->isLimited && !pool->busyInstances.empty() &&
                       int(pool->busyInstances.size()) == pool->limitCount;
        if (recycle) {
            FreeInstance(name, *pool->busyInstances.front());
            // The recycled copy's release hook may have deleted the pool (and its copies with it).
            pool = Find(name);
            if (!pool) {
                engine::Log::Error("POOL: pool '" + name +
                                   "' was deleted while recycling a copy; can't return any object");
                return nullptr;
            }
            ForgetDestroyed(*pool);
        }
        // Checked again because recycling normally puts the released copy here; if its hook
        // destroyed it, a new copy may be needed after all.
        if (pool->freeInstances.empty()) {
            PoolObject* templateObject = pool->templateObject.Get();
            if (!templateObject) {
                engine::Log::Error("POOL: pool '" + name + "' has no template; can't make a copy");
                return nullptr;
            }
            // Made without a parent; FreeInstance puts it under the pool's container when it is
            // first released.
            instance = &engine::Instantiate(*templateObject);
            instance->gameObject().SetName(instance->gameObject().GetName() +
                                           std::to_string(pool->busyInstances.size()));
        }
    }
    if (!instance) {
        instance = pool->freeInstances.back().Get();
        pool->freeInstances.pop_back();
    }
    // Appending keeps the list oldest first, as recycling expects. The copy is booked before its
    // hook runs, so a hook that frees it at once finds it in the busy list.
    pool->busyInstances.emplace_back(instance);
    instance->gameObject().SetActive(true);
    instance->OnSpawnFromPool();
    return instance;
}

void PoolManager::FreeInstance(const std::string& name, PoolObject& instance) {
    Pool* pool = Find(name);
    if (!pool) {
        engine::Log::Error("There is no pool defined with name: " + name +
                           " ! can't free this object: " + instance.gameObject().GetName());
        return;
    }
    instance.gameObject().SetActive(false);
    if (engine::GameObject* container = pool->parentPool.Get())
        instance.transform().SetParent(&container->transform());
    auto same = [&instance](const engine::Ref<PoolObject>& r) { return r.Get() == &instance; };
    // A copy that is already free stops here: a second entry in the free list could hand one
    // object to two callers.
    if (std::any_of(pool->freeInstances.begin(), pool->freeInstances.end(), same)) return;
    instance.OnReleaseToPool();
    // The release hook may have changed the pool; look it up again.
    pool = Find(name);
    if (!pool) return;
    auto busy = std::find_if(pool->busyInstances.begin(), pool->busyInstances.end(), same);
    if (busy != pool->busyInstances.end()) pool->busyInstances.erase(busy);
    // Also reached for an instance that was not in the busy list, so a PoolObject made elsewhere
    // joins the pool when freed under its name.
    pool->freeInstances.emplace_back(&instance);
}

void PoolManager::FreeInstance(const std::string& name, IPoolable& poolable) {
    engine::GameObject& object = poolable.sceneObject();
    PoolObject* instance = object.GetComponentInParent<PoolObject>(true);
    if (!instance) {
        engine::Log::Error("There is no PoolObject component in parent hierarchy of " + object.GetName() +
                           "!");
        return;
    }
    FreeInstance(name, *instance);
}

void PoolManager::FreeBusyInstancesInPool(const std::string& name) {
    Pool* pool = Find(name);
    if (!pool) return;
    ForgetDestroyed(*pool);
    // Bounded by the count at the start, so a hook that hands out copies again can't loop forever.
    for (size_t n = pool->busyInstances.size(); n > 0; --n) {
        // FreeInstance takes the front entry off the busy list, so the next round sees the next
        // oldest. Its hook may also have deleted the pool, hence the new lookup.
        pool = Find(name);
        if (!pool || pool->busyInstances.empty()) return;
        PoolObject* oldest = pool->busyInstances.front().Get();
        if (!oldest) {
            pool->busyInstances.erase(pool->busyInstances.begin());
            continue;
        }
        FreeInstance(name, *oldest);
    }
}

void PoolManager::FreeAllPoolsBusyInstances() {
    // Hooks may create or delete pools, which would disturb iteration over _pools. A name whose
    // pool has gone by its turn is ignored.
    std::vector<std::string> names;
    for (const auto& [name, pool] : _pools) names.push_back(name);
    for (size_t i = 0, count = names.size(); i < count; ++i) FreeBusyInstancesInPool(names[i]);
}

void PoolManager::DeletePool(const std::string& name) {
    Pool* pool = Find(name);
    if (!pool) return;
    // Free copies are destroyed one by one, so one moved out of the container goes too. The busy
    // list is not walked.
    for (const auto& copy : pool->freeInstances)
        if (copy) engine::Destroy(&copy->gameObject());
    if (engine::GameObject* container = pool->parentPool.Get()) engine::Destroy(container);
    _pools.erase(name);
}

void PoolManager::DeleteAllPools() {
    // DeletePool erases from _pools, so the names are collected before the first deletion.
    std::vector<std::string> names;
    for (const auto& [name, pool] : _pools) names.push_back(name);
    for (size_t i = 0, count = names.size(); i < count; ++i) DeletePool(names[i]);
}

}  // namespace KelvoGames::Pooling
