/*
 * Holds the settings that all physics worlds share and decides from them which colliders may touch
 * and which a query may report. Readers go straight to one static state; its setters first make
 * the host join the frame loop. Layer rules sit there as a bit matrix, while ignored pairs are
 * stored on the two colliders, each listing the other. Both relations are symmetric, so every
 * change has to be written on both sides.
 */
#include "engine/physics/PhysicsSettings.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsHost.h"
#include "engine/physics/PhysicsRegistry.h"

namespace engine {
namespace {

constexpr Vector3 kDefaultGravity{0, -9.81f, 0};

struct Settings {
    Vector3 gravity = kDefaultGravity;
    bool queriesHitTriggers = true;
    bool anyLayerIgnored = false;
    uint32_t ignoredLayers[PhysicsSettings::kLayerCount] = {};  // bit n of row m: layers m and n never touch
    // Goes up when a matrix bit really changes and at every reset, so a remembered value shows
    // whether it is stale.
    uint32_t matrixVersion = 0;
};

Settings& S() {
    static Settings settings;
    return settings;
}

// Settings changed: the physics system must be in the frame loop so a reset puts them back, even
// before any physics world exists.
Settings& Changing() {
    PhysicsHost::Get().Join();
    return S();
}

// Drops `which` and any destroyed entries.
void RemoveIgnore(std::vector<Ref<Collider>>& list, const Collider* which) {
    std::erase_if(list, [which](const Ref<Collider>& r) { return !r || r.Get() == which; });
}

}  // namespace

Vector3 PhysicsSettings::gravity() { return S().gravity; }
void PhysicsSettings::SetGravity(Vector3 gravity) { Changing().gravity = gravity; }

bool PhysicsSettings::queriesHitTriggers() { return S().queriesHitTriggers; }
void PhysicsSettings::SetQueriesHitTriggers(bool hit) { Changing().queriesHitTriggers = hit; }

void PhysicsSettings::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    // Also guards the code below: a bad layer would index outside the rows and shift by an
    // undefined amount.
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) {
        Log::Error("PHYSICS: IgnoreLayerCollision needs layers from 0 to 31, got " + std::to_string(layer1) +
                   " and " + std::to_string(layer2));
        return;
    }
    Settings& s = Changing();
    uint32_t before1 = s.ignoredLayers[layer1], before2 = s.ignoredLayers[layer2];
    if (ignore) {
        // Ignoring layers 3 and 5 sets bit 5 in row 3 and bit 3 in row 5, so a lookup works in
        // either order.
        s.ignoredLayers[layer1] |= 1u << layer2;
        s.ignoredLayers[layer2] |= 1u << layer1;
    } else {
        s.ignoredLayers[layer1] &= ~(1u << layer2);
        s.ignoredLayers[layer2] &= ~(1u << layer1);
    }
    if (before1 != s.ignoredLayers[layer1] || before2 != s.ignoredLayers[layer2]) ++s.matrixVersion;
    // Worked out from all rows, since clearing one pair says nothing about the others.
    s.anyLayerIgnored = std::any_of(std::begin(s.ignoredLayers), std::end(s.ignoredLayers), [](uint32_t m) { return m != 0; });
}

bool PhysicsSettings::AnyLayerIgnored() { return S().anyLayerIgnored; }

bool PhysicsSettings::GetIgnoreLayerCollision(int layer1, int layer2) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) return false;
    return (S().ignoredLayers[layer1] >> layer2) & 1u;
}

uint32_t PhysicsSettings::matrixVersion() { return S().matrixVersion; }

void PhysicsSettings::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    if (&a == &b) return;
    // Asking for the present state again ends here, which keeps duplicates out of the lists and
    // spares the worlds a needless refilter.
    if (GetIgnoreCollision(a, b) == ignore) return;
    if (ignore) {
        // With null as the target this only sweeps out entries whose collider is gone, so the
        // lists do not keep growing.
        RemoveIgnore(a._ignored, nullptr);
        RemoveIgnore(b._ignored, nullptr);
        a._ignored.emplace_back(&b);
        b._ignored.emplace_back(&a);
    } else {
        RemoveIgnore(a._ignored, &b);
        RemoveIgnore(b._ignored, &a);
    }
    // Pairs Bullet already keeps must be looked at again.
    if (a._world) a._world->FilterChanged(a);
    if (b._world) b._world->FilterChanged(b);
}

bool PhysicsSettings::GetIgnoreCollision(const Collider& a, const Collider& b) {
    // Each ignored pair is in both lists, so searching the shorter one is enough.
    const auto& shorter = a._ignored.size() <= b._ignored.size() ? a._ignored : b._ignored;
    const Collider* other = &shorter == &a._ignored ? &b : &a;
    return std::any_of(shorter.begin(), shorter.end(), [other](const Ref<Collider>& r) { return r.Get() == other; });
}

bool PhysicsSettings::CanCollide(const Collider& a, const Collider& b) {
    if (GetIgnoreLayerCollision(a.gameObject().layer(), b.gameObject().layer())) return false;
    if (a._ignored.empty() && b._ignored.empty()) return true;
    return !GetIgnoreCollision(a, b);
}

bool PhysicsSettings::QueryAccepts(const Collider& collider, int layerMask, QueryTriggerInteraction triggers) {
    int layer = collider.gameObject().layer();
    // The layer is checked before it is used as a shift. A mask of -1 turns into 32 set bits and
    // so admits every valid layer.
    if (!ValidLayer(layer) || !((uint32_t(layerMask) >> layer) & 1u)) return false;
    if (!collider.isTrigger()) return true;
    switch (triggers) {
        case QueryTriggerInteraction::Ignore: return false;
        case QueryTriggerInteraction::Collide: return true;
        case QueryTriggerInteraction::UseGlobal: break;
    }
    return S().queriesHitTriggers;
}

void PhysicsSettings::Reset() {
    uint32_t version = S().matrixVersion;
    S() = Settings{};
    // The fresh Settings would start again at 0, a number a reader may already have seen; going
    // from 7 to 8 instead makes the reset show as a change. Ignored collider pairs are not part of
    // Settings and survive it.
    S().matrixVersion = version + 1;
}

}  // namespace engine
