/*
 * Steps the physics worlds from the frame loop and finds a new world for components whose old one
 * has gone. Orphans collect through the host interface and wait for the next fixed step, which
 * enables them again before it lists the worlds, so a world made on the way can be stepped at
 * once.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"

namespace engine {

PhysicsSystem& PhysicsSystem::Get() {
    static PhysicsSystem system;
    return system;
}

PhysicsHost& PhysicsHost::Get() { return PhysicsSystem::Get(); }

void PhysicsSystem::Join() { FrameLoop::AddSystem(this); }

void PhysicsSystem::Orphan(Behaviour& component) { _orphans.emplace_back(&component); }

void PhysicsSystem::AdoptOrphans() {
    if (_orphans.empty()) return;
    // Taken out first, so a component orphaned during the passes goes into the emptied list and
    // waits for the next step without upsetting the loop.
    auto orphans = std::move(_orphans);
    _orphans.clear();
    // Bodies first, so colliders and joints find them.
    for (int pass = 0; pass < 3; ++pass)
        for (auto& ref : orphans) {
            Behaviour* b = ref.Get();
            // A component destroyed or disabled since is dropped here, not kept for later.
            if (!b || !b->isActiveAndEnabled()) continue;
            if (auto* rb = dynamic_cast<Rigidbody*>(b); rb && pass == 0) rb->OnEnable();
            if (auto* c = dynamic_cast<Collider*>(b); c && pass == 1) c->OnEnable();
            if (auto* j = dynamic_cast<Joint*>(b); j && pass == 2) j->OnEnable();
        }
}

LoadedWorldList PhysicsSystem::LoadedWorlds() {
    LoadedWorldList worlds;
    for (Scene* scene : SceneManager::LoadedScenes())
        if (auto* world = scene->FindSystem<PhysicsWorld>()) worlds.Add(world);
    return worlds;
}

void PhysicsSystem::OnFixedStep() {
    AdoptOrphans();
    const LoadedWorldList worlds = LoadedWorlds();
    const float dt = Time::fixedDeltaTime();
    for (PhysicsWorld* world : worlds) world->Step(dt);
    // Hooks wait until every world has stepped, so none sees one world moved and another not.
    for (PhysicsWorld* world : worlds) world->DispatchContacts();
}

void PhysicsSystem::OnReset() {
    _orphans.clear();
    PhysicsSettings::Reset();
}

}  // namespace engine
