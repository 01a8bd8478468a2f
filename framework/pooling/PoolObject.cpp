/*
 * Gathers the poolable components once in Awake, then passes each spawn and release on to those
 * still present, in the order they were gathered.
 */
#include "framework/pooling/PoolObject.h"

#include "engine/core/GameObject.h"
#include "framework/pooling/IPoolable.h"

namespace KelvoGames::Pooling {

void PoolObject::Awake() {
    _poolableScripts.clear();
    for (IPoolable* poolable : GetComponentsInChildren<IPoolable>(false))
        _poolableScripts.emplace_back(dynamic_cast<engine::Component*>(poolable));
}

template <class F>
void PoolObject::ForEachPoolable(F&& call) {
    // A removed component leaves an empty reference, for which the cast gives null, so it is
    // skipped.
    for (size_t i = 0, count = _poolableScripts.size(); i < count; ++i)
        if (auto* poolable = dynamic_cast<IPoolable*>(_poolableScripts[i].Get())) call(*poolable);
}

void PoolObject::OnSpawnFromPool() {
    ForEachPoolable([](IPoolable& p) { p.OnSpawnFromPool(); });
}

void PoolObject::OnReleaseToPool() {
    ForEachPoolable([](IPoolable& p) { p.OnReleaseToPool(); });
}

}  // namespace KelvoGames::Pooling
