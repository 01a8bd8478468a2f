#pragma once
// PhysicsSystem: the frame loop's physics module. In each fixed step, right after the behaviours'
// FixedUpdate, it steps the physics world of every loaded scene by the fixed step, then runs the
// contact and trigger hooks. It registers itself with the frame loop when the first physics world
// is made.

#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsHost.h"

namespace engine {

class Behaviour;
class PhysicsWorld;

// The physics worlds of the loaded scenes, the active scene's first; by value, without allocation.
class LoadedWorldList {
public:
    void Add(PhysicsWorld* world) { _worlds[_count++] = world; }
    PhysicsWorld* const* begin() const { return _worlds; }
    PhysicsWorld* const* end() const { return _worlds + _count; }

private:
    PhysicsWorld* _worlds[2] = {};
    int _count = 0;
};

class PhysicsSystem final : public EngineSystem, public PhysicsHost {
public:
    static PhysicsSystem& Get();

    void OnFixedStep() override;
    // Forgets everything and puts the shared physics settings back to their defaults.
    void OnReset() override;

    // PhysicsHost, for the worlds and the shared settings.
    void Join() override;
    void Orphan(Behaviour& component) override;

    static LoadedWorldList LoadedWorlds();

private:
    PhysicsSystem() = default;
    void AdoptOrphans();
    std::vector<Ref<Behaviour>> _orphans;
};

}  // namespace engine
