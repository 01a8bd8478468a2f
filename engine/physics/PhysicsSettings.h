#pragma once
// PhysicsSettings: what every physics world of the run shares (gravity, whether queries report
// triggers, the layer collision matrix, the collider pairs that must not touch) and the rules the
// worlds read from it: which two colliders may touch, which a query accepts. Physics is the public
// face of the settings; the worlds read them here.
//
// Layers are 0..31 (the object's layer); a layer mask has bit n set for layer n. Any change brings
// the physics system into the frame loop, whose reset puts the settings back.

#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/physics/QueryTriggerInteraction.h"

namespace engine {

class Collider;

class PhysicsSettings {
public:
    static constexpr int kLayerCount = 32;

    static bool ValidLayer(int layer) { return layer >= 0 && layer < kLayerCount; }

    static Vector3 gravity();
    static void SetGravity(Vector3 gravity);

    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    static bool AnyLayerIgnored();
    // Bumped whenever the layer matrix changes, so worlds know to filter their pairs again.
    static uint32_t matrixVersion();

    static void IgnoreCollision(Collider& a, Collider& b, bool ignore);
    static bool GetIgnoreCollision(const Collider& a, const Collider& b);
    // Whether the two colliders may touch by the matrix and the ignored pairs.
    static bool CanCollide(const Collider& a, const Collider& b);
    // Whether a query with these options accepts the collider.
    static bool QueryAccepts(const Collider& collider, int layerMask, QueryTriggerInteraction triggers);

    // Back to the defaults (gravity, matrix, trigger queries).
    static void Reset();
};

}  // namespace engine
