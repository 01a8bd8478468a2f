// Queries against the scene's colliders: rays (closest hit or every collider hit) and overlaps of a
// sphere or box. Each brings the Bullet objects up to date first, so a collider added or moved this
// frame is found; layers and triggers are filtered per collider.

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

using detail::ActorOf;
using detail::PhysicsActor;

namespace {

// Caps the ray so that an infinite maxDistance still gives a finite end point; a collider farther
// than 1e6 units from the origin is not found.
constexpr float kLongestRay = 1e6f;

// One callback serves both ray queries. With `all` false each accepted hit shortens the ray and
// replaces the last; with `all` true the ray keeps its full length and hits gather per collider.
struct RayCollector : btCollisionWorld::RayResultCallback {
    RayCollector(btVector3 from_, btVector3 to_, int mask_, QueryTriggerInteraction triggers_, bool all_)
        : from(from_), to(to_), mask(mask_), triggers(triggers_), all(all_) {}

    // The broadphase groups say which actors meet each other; queries filter by their own mask.
    bool needsCollision(btBroadphaseProxy*) const override { return true; }

    // Bullet takes the returned fraction as the ray's new end. A rejected hit returns the current
    // one unchanged, so a filtered collider never hides what lies behind it.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        PhysicsActor* actor = ActorOf(r.m_collisionObject);
        if (!actor) return m_closestHitFraction;
        // For a compound shape Bullet puts the child's index in the triangle field; a plain convex
        // shape brings no shape info and gives -1.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = actor->ColliderFor(child);
        if (!c || !PhysicsSettings::QueryAccepts(*c, mask, triggers)) return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace
                               ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        RaycastHit hit;
        // The fraction runs from 0 at `from` to 1 at `to`: on a ray 10 long, 0.25 gives a point
        // and distance 2.5 along it.
        hit.point = FromBt(from.lerp(to, r.m_hitFraction));
        hit.normal = FromBt(normal.normalized());
        hit.distance = float((to - from).length() * r.m_hitFraction);
        hit.collider = c;
        if (all) {
            // A collider can be reported more than once, for example by several triangles of a
            // mesh, so it keeps one entry holding its nearest hit.
            auto it =
                std::find_if(hits.begin(), hits.end(), [c](const RaycastHit& h) { return h.collider == c; });
            if (it == hits.end())
                hits.push_back(hit);
            else if (hit.distance < it->distance)
                *it = hit;
            m_collisionObject = r.m_collisionObject;
            return m_closestHitFraction;
        }
        m_collisionObject = r.m_collisionObject;
        // Later candidates must now beat this fraction, so the single entry left at the end is the
        // closest accepted hit.
        m_closestHitFraction = r.m_hitFraction;
        hits.assign(1, hit);
        return r.m_hitFraction;
    }

    btVector3 from, to;
    int mask;
    QueryTriggerInteraction triggers;
    bool all;
    std::vector<RaycastHit> hits;
};

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    OverlapCollector(const btCollisionObject* query_, int mask_, QueryTriggerInteraction triggers_,
                     std::vector<Collider*>& out_)
        : query(query_), mask(mask_), triggers(triggers_), out(out_) {}

    bool needsCollision(btBroadphaseProxy*) const override { return true; }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet also reports pairs still apart but within its contact margin; a positive distance
        // is such a gap, while exact touching counts as overlap.
        if (cp.getDistance() > 0) return 0;
        // Bullet may hand over the pair in either order, so the query object's address decides
        // which side is the collider's.
        bool firstIsQuery = w0->getCollisionObject() == query;
        const btCollisionObjectWrapper* hit = firstIsQuery ? w1 : w0;
        int index = firstIsQuery ? index1 : index0;
        // The touched shape's own user pointer names its collider; if it is null, the actor looks
        // the collider up by child index.
        auto* c = static_cast<Collider*>(hit->getCollisionShape()->getUserPointer());
        if (!c)
            if (PhysicsActor* actor = ActorOf(hit->getCollisionObject())) c = actor->ColliderFor(index);
        if (!c || !PhysicsSettings::QueryAccepts(*c, mask, triggers)) return 0;
        // One collider can yield several contact points. The search covers the caller's whole
        // list, so a collider already in it is not added again.
        if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
        return 0;
    }

    const btCollisionObject* query;
    int mask;
    QueryTriggerInteraction triggers;
    std::vector<Collider*>& out;
};

}  // namespace

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers, RaycastHit& hit) {
    Vector3 dir = direction.normalized();
    // Written as a negated comparison so that a NaN distance is refused along with zero and
    // negative ones.
    if (dir == Vector3::zero() || !(maxDistance > 0)) return false;
    SyncTransforms();
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * std::min(maxDistance, kLongestRay));
    RayCollector collector(from, to, layerMask, triggers, false);
    _impl->world.rayTest(from, to, collector);
    if (collector.hits.empty()) return false;
    // `hit` is written only on success; after a miss it keeps the caller's values.
    hit = collector.hits.front();
    return true;
}

void PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                              QueryTriggerInteraction triggers, std::vector<RaycastHit>& hits) {
    Vector3 dir = direction.normalized();
    if (dir == Vector3::zero() || !(maxDistance > 0)) return;
    SyncTransforms();
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * std::min(maxDistance, kLongestRay));
    RayCollector collector(from, to, layerMask, triggers, true);
    _impl->world.rayTest(from, to, collector);
    // Hits are appended to what the caller already holds, in the order Bullet met the colliders,
    // not sorted by distance.
    hits.insert(hits.end(), collector.hits.begin(), collector.hits.end());
}

namespace {
// The query object lives only for this call and is never added to the world. It points at `shape`
// without owning it, and callers sync transforms beforehand.
void Overlap(detail::PhysicsWorldImpl& impl, btCollisionShape& shape, const btTransform& pose, int layerMask,
             QueryTriggerInteraction triggers, std::vector<Collider*>& out) {
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(pose);
    OverlapCollector collector(&query, layerMask, triggers, out);
    impl.world.contactTest(&query, collector);
}
}  // namespace

void PhysicsWorld::OverlapSphere(Vector3 center, float radius, int layerMask,
                                 QueryTriggerInteraction triggers, std::vector<Collider*>& out) {
    if (!(radius >= 0)) return;
    SyncTransforms();
    // A zero radius is allowed and becomes a tiny sphere of 1e-4, which works as a point test.
    btSphereShape shape(std::max(radius, 1e-4f));
    Overlap(*_impl, shape, ToBt(center, Quaternion::identity()), layerMask, triggers, out);
}

void PhysicsWorld::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, int layerMask,
                              QueryTriggerInteraction triggers, std::vector<Collider*>& out) {
    SyncTransforms();
    // Mirrored extents count by size: (-1, 2, 3) tests the same box as (1, 2, 3).
    btVector3 half(std::abs(halfExtents.x), std::abs(halfExtents.y), std::abs(halfExtents.z));
    auto shape = MakeBoxShape(half);
    Overlap(*_impl, *shape, ToBt(center, orientation.normalized()), layerMask, triggers, out);
}

}  // namespace engine
