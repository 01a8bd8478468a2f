#pragma once
// PoolObject: the component every pooled copy carries. At its creation it collects the IPoolable
// components of its object and of its active descendants (hierarchy order) and later forwards the
// pool's spawn and release notifications to them.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace KelvoGames::Pooling {

class PoolObject : public engine::Behaviour {
    ENGINE_COMPONENT(PoolObject)

    void Awake() override;
    void OnSpawnFromPool();
    void OnReleaseToPool();

private:
    template <class F>
    void ForEachPoolable(F&& call);
    // Held weakly: a collected component may be removed while the copy lives.
    std::vector<engine::Ref<engine::Component>> _poolableScripts;
};

}  // namespace KelvoGames::Pooling
