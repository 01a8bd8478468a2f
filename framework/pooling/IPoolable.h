#pragma once
// IPoolable: a component of a pooled object that wants to hear when its object is handed out by
// a pool and when it goes back. The object is already active when OnSpawnFromPool runs, and
// already inactive (and back under its pool) when OnReleaseToPool runs.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace KelvoGames::Pooling {

class IPoolable {
public:
    virtual ~IPoolable() = default;

    virtual void OnSpawnFromPool() {}
    virtual void OnReleaseToPool() {}

    // The scene object of the component that implements this interface.
    engine::GameObject& sceneObject() { return dynamic_cast<engine::Component&>(*this).gameObject(); }
};

}  // namespace KelvoGames::Pooling
