/*
 * Passes enabled changes, coroutine calls and destruction on to World, which also runs the
 * routines.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Behaviour::~Behaviour() {
    // A behaviour that never woke, such as one on a template, goes without telling the world.
    if (_awoken && !_destroyed) World::Get().Forget(*this);
}

void Behaviour::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (_awoken && !_destroyed) World::Get().EnabledChanged(*this);
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    // Handle 0 means the routine was never handed to the world.
    if (_destroyed) return 0;
    return World::Get().routines().Start(this, std::move(routine));
}

void Behaviour::StopCoroutine(RoutineHandle handle) { World::Get().routines().Stop(handle); }
void Behaviour::StopAllCoroutines() { World::Get().routines().StopAllOf(this); }

}  // namespace engine
