/*
 * Answers settings calls by forwarding them to PhysicsSettings, and scene queries by asking the
 * loaded physics worlds in turn. Each query fetches the world list afresh, hands every world the
 * same arguments and merges the answers: the nearest hit for a single ray, one sorted list for all
 * hits, an unsorted list for overlaps. Nothing is kept here between calls, and the overloads
 * without a hit run the full ones and drop it.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

LoadedWorldList Worlds() {
    return PhysicsSystem::LoadedWorlds();
}

}  // namespace

Vector3 Physics::gravity() { return PhysicsSettings::gravity(); }
void Physics::SetGravity(Vector3 gravity) { PhysicsSettings::SetGravity(gravity); }

bool Physics::queriesHitTriggers() { return PhysicsSettings::queriesHitTriggers(); }
void Physics::SetQueriesHitTriggers(bool hit) { PhysicsSettings::SetQueriesHitTriggers(hit); }

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    PhysicsSettings::IgnoreLayerCollision(layer1, layer2, ignore);
}
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    return PhysicsSettings::GetIgnoreLayerCollision(layer1, layer2);
}
bool Physics::AnyLayerIgnored() { return PhysicsSettings::AnyLayerIgnored(); }

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) { PhysicsSettings::IgnoreCollision(a, b, ignore); }
bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) {
    return PhysicsSettings::GetIgnoreCollision(a, b);
}
bool Physics::CanCollide(const Collider& a, const Collider& b) { return PhysicsSettings::CanCollide(a, b); }

// `hit` is written only when some world reports one, so on false the caller's value stands.
bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    bool found = false;
    for (PhysicsWorld* world : Worlds()) {
        RaycastHit candidate;
        // `found` is tested first because `hit.distance` means nothing until a hit is stored. With
        // worlds answering 7, 3 and 3, the first 3 is kept: a tie goes to the earlier world.
        if (world->Raycast(origin, direction, maxDistance, layerMask, triggers, candidate) &&
            (!found || candidate.distance < hit.distance)) {
            hit = candidate;
            found = true;
        }
    }
    return found;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    for (PhysicsWorld* world : Worlds()) world->RaycastAll(origin, direction, maxDistance, layerMask, triggers, hits);
    // Worlds are asked one after another, so 2 and 9 from one and 5 from the next need one sort
    // over the whole list to become 2, 5, 9. Being stable, it leaves hits at equal distance in the
    // order they were collected.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit& hit, int layerMask, QueryTriggerInteraction triggers) {
    // The difference is passed as the direction without being normalised, and its length is the
    // limit: (1, 0, 0) to (1, 0, 5) gives direction (0, 0, 5) and limit 5.
    Vector3 d = end - start;
    return Raycast(start, d, hit, d.magnitude(), layerMask, triggers);
}

bool Physics::Linecast(Vector3 start, Vector3 end, int layerMask, QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Linecast(start, end, hit, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    for (PhysicsWorld* world : Worlds()) world->OverlapSphere(center, radius, layerMask, triggers, out);
    return out;
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, int layerMask,
                                           QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    for (PhysicsWorld* world : Worlds()) world->OverlapBox(center, halfExtents, orientation, layerMask, triggers, out);
    return out;
}

bool Physics::CheckSphere(Vector3 center, float radius, int layerMask, QueryTriggerInteraction triggers) {
    // Gathers the whole overlap list just to see whether it is empty, so it costs no less than
    // OverlapSphere.
    return !OverlapSphere(center, radius, layerMask, triggers).empty();
}

void Physics::ResetSettings() { PhysicsSettings::Reset(); }

}  // namespace engine
