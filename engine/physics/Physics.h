#pragma once
// Physics: the settings shared by every physics world (gravity, the layer collision matrix,
// ignored collider pairs) and the queries (rays, line casts, overlaps) over the physics worlds of
// the loaded scenes. Queries see game-side transform moves made since the last step.
//
// Layers are 0..31 (the object's layer); a layer mask has bit n set for layer n.

#include <cstdint>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

enum class QueryTriggerInteraction {
    UseGlobal,  // as Physics::queriesHitTriggers says
    Ignore,
    Collide,
};

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Collider* collider = nullptr;

    Rigidbody* rigidbody() const;
    Transform* transform() const;
};

class Physics {
public:
    static constexpr int kLayerCount = 32;
    static constexpr int AllLayers = -1;

    static Vector3 gravity();
    static void SetGravity(Vector3 gravity);

    // Whether queries report triggers when they are not told (default true).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // The layer collision matrix: colliders on two ignoring layers never touch.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // Whether any two layers ignore each other.
    static bool AnyLayerIgnored();
    // Two colliders that must not touch each other, for as long as both exist.
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider& a, const Collider& b);
    // Whether the two colliders may touch by the matrix and the ignored pairs.
    static bool CanCollide(const Collider& a, const Collider& b);

    // The nearest hit along the ray within `maxDistance`.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = AllLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity, int layerMask = AllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider the ray crosses, nearest first (one hit per collider).
    static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                                              int layerMask = AllLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // A ray from `start` that stops at `end`.
    static bool Linecast(Vector3 start, Vector3 end, RaycastHit& hit, int layerMask = AllLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(Vector3 start, Vector3 end, int layerMask = AllLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Colliders touching or inside the sphere or box, in the worlds' object order.
    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask = AllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents,
                                             Quaternion orientation = Quaternion::identity(), int layerMask = AllLayers,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(Vector3 center, float radius, int layerMask = AllLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Back to the defaults (gravity, matrix, trigger queries). The frame loop's reset calls it.
    static void ResetSettings();

    // For the physics worlds: whether a query with these options accepts the collider.
    static bool QueryAccepts(const Collider& collider, int layerMask, QueryTriggerInteraction triggers);
    // Bumped whenever the layer matrix changes, so worlds know to filter their pairs again.
    static uint32_t matrixVersion();
};

}  // namespace engine
