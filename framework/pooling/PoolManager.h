#pragma once
// PoolManager: named pools of reusable copies of object templates. A pool hands out inactive
// copies (last freed, first out) and takes them back instead of creating and destroying objects.
// It grows on demand or, when limited, recycles its oldest copy in use once `limitCount` copies
// are out. Copies are named after their template with the engine's copy suffix and an index
// ("Bullet(Clone)0"). Failures (unknown pool, duplicate name ...) log one line and do nothing.

#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/core/Singleton.h"
#include "framework/pooling/IPoolable.h"
#include "framework/pooling/PoolObject.h"
#include "framework/pooling/PoolingObject.h"

namespace KelvoGames::Pooling {

class PoolManager : public Singleton<PoolManager> {
    ENGINE_COMPONENT(PoolManager)

    struct Pool {
        bool isLimited = false;
        int limitCount = 1;
        engine::Ref<PoolObject> templateObject;
        // Container named after the pool, child of the manager's object; free copies live under it.
        engine::Ref<engine::GameObject> parentPool;
        std::vector<engine::Ref<PoolObject>> freeInstances;  // a stack: the back is the top
        std::vector<engine::Ref<PoolObject>> busyInstances;  // oldest first
    };

    // Pools to make at creation, set with the scene. They grow without limit.
    std::vector<PoolingObject> _poolingObjects;

    void Awake() override;

    // Makes `initialCount` inactive copies of `templateObject` up front. A missing template gives
    // an empty pool (with a warning) that can't hand out copies.
    void CreatePool(const std::string& name, PoolObject* templateObject, int initialCount, int limitCount = 1,
                    bool isLimited = false);
    bool PoolExists(const std::string& name) const;
    // An active copy, or null (with an error) for an unknown pool.
    PoolObject* GetInstance(const std::string& name);
    // Deactivates the copy, moves it under the pool's container and frees it; freeing twice
    // notifies once.
    void FreeInstance(const std::string& name, PoolObject& instance);
    // Frees the copy whose PoolObject sits on the poolable's object or nearest above it.
    void FreeInstance(const std::string& name, IPoolable& poolable);
    void FreeBusyInstancesInPool(const std::string& name);
    void FreeAllPoolsBusyInstances();
    // Destroys the free copies and the container with everything under it, and forgets the pool.
    // Copies in use that were made at the scene root stay where they are.
    void DeletePool(const std::string& name);
    void DeleteAllPools();

    // The pool's state, for tools and tests; null for an unknown name.
    const Pool* FindPool(const std::string& name) const;

private:
    Pool* Find(const std::string& name);
    static void ForgetDestroyed(Pool& pool);
    std::map<std::string, Pool> _pools;
};

}  // namespace KelvoGames::Pooling
