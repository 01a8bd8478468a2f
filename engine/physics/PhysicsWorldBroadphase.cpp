// Which actors are in Bullet's world and which pairs of them may meet. Each layer and filter class in
// use is one broadphase bit, so Bullet's own group test applies the layer matrix and the class rules;
// the pair filter is switched on only for what bits cannot say.

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

namespace engine::detail {

namespace {

bool ActorsMayTouch(const PhysicsActor& a, const PhysicsActor& b) {
    // Same body (or both without one): a body never touches itself, statics never touch statics.
    if (a.body == b.body) return false;
    bool trigger = a.kind == ActorKind::Trigger || b.kind == ActorKind::Trigger;
    if (!trigger && !a.IsDynamicBody() && !b.IsDynamicBody()) return false;
    // Most scenes ignore nothing: then no component needs to be read.
    if (!a.anyIgnored && !b.anyIgnored && !PhysicsSettings::AnyLayerIgnored()) return true;
    if (a.colliders.size() == 1 && b.colliders.size() == 1)
        return PhysicsSettings::CanCollide(*a.colliders[0], *b.colliders[0]);
    return true;  // compound children are filtered one by one
}

// What decides which actors may meet, besides their layers. A body never meets itself, actors

FilterClass ClassOf(const PhysicsActor& a) {
    if (a.kind == ActorKind::Trigger) return a.body ? FilterClass::RidingTrigger : FilterClass::FreeTrigger;
    if (a.kind == ActorKind::Static) return FilterClass::Static;
    return a.kinematic ? FilterClass::Kinematic : FilterClass::Dynamic;
}

bool ClassesMeet(FilterClass a, FilterClass b) {
    constexpr bool kMeet[5][5] = {
        // Dynamic Kinematic Static RidingTrigger FreeTrigger
        {true, true, true, true, true},     // Dynamic
        {true, false, false, true, true},   // Kinematic
        {true, false, false, true, false},  // Static
        {true, true, true, true, true},     // RidingTrigger
        {true, true, false, true, false},   // FreeTrigger
    };
    return kMeet[int(a)][int(b)];
}

// The pair filter for what groups and masks cannot say: ignored collider pairs, triggers sharing a

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    PhysicsActor* a = ActorOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    PhysicsActor* b = ActorOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    if (!a || !b)
        return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) &&
               (p1->m_collisionFilterGroup & p0->m_collisionFilterMask);
    return ActorsMayTouch(*a, *b);
}

namespace {

// Sweep and prune whose rays (the sweeps of fast bodies, raycasts) and overlap queries look at its
// actors one by one instead of walking a tree of them kept beside it: that tree costs an update for
// every actor that moves, each step, and a walk for every sweep, more than a look at each of a
// duel's few dozen. Each actor keeps the box the tree's leaf would have (its bounds grown by
// Bullet's margin, grown again only when they leave it), so a ray finds the same actors as through
// the tree; only the order differs, which a sweep's closest hit does not depend on. The boxes are
// also kept four to a group in the actors' order, so those clear of a sweep are passed over four
// at a time.
class SweepAndPrune final : public bt32BitAxisSweep3 {
public:
    SweepAndPrune(const btVector3& worldMin, const btVector3& worldMax, unsigned capacity)
        : bt32BitAxisSweep3(worldMin, worldMax, capacity, nullptr, /*disableRaycastAccelerator=*/true),
          _boxes(size_t(capacity) + 1) {}

    btBroadphaseProxy* createProxy(const btVector3& min, const btVector3& max, int shapeType, void* user,
                                   int group, int mask, btDispatcher* dispatcher) override {
        btBroadphaseProxy* proxy =
            bt32BitAxisSweep3::createProxy(min, max, shapeType, user, group, mask, dispatcher);
        if (proxy) {
            BoxOf(proxy) = {min, max};
            _live.push_back(static_cast<Handle*>(proxy));
            Regroup();
        }
        return proxy;
    }

    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override {
        std::erase(_live, static_cast<Handle*>(proxy));
        Regroup();
        bt32BitAxisSweep3::destroyProxy(proxy, dispatcher);
    }

    void setAabb(btBroadphaseProxy* proxy, const btVector3& min, const btVector3& max,
                 btDispatcher* dispatcher) override {
        bt32BitAxisSweep3::setAabb(proxy, min, max, dispatcher);
        Box& box = BoxOf(proxy);
        if (!box.Meets(min, max)) {
            box = {min, max};  // moved right away: the box follows
        } else if (!box.Holds(min, max)) {
            const btVector3 margin(gDbvtMargin, gDbvtMargin, gDbvtMargin);
            box = {min - margin, max + margin};
        } else {
            return;
        }
        Group(_placeOf[HandleIndex(proxy)], box);
    }

    void rayTest(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& callback,
                 const btVector3& shapeMin, const btVector3& shapeMax) override {
        // Boxes clear of the box around the whole sweep are passed over before the ray test.
        btVector3 low = from, high = from;
        low.setMin(to);
        high.setMax(to);
        ForEachMeeting(low + shapeMin, high + shapeMax, [&](Handle* actor) {
            const Box& box = BoxOf(actor);
            const btVector3 bounds[2] = {box.min - shapeMax, box.max - shapeMin};
            btScalar hit = 1;
            if (btRayAabb2(from, callback.m_rayDirectionInverse, callback.m_signs, bounds, hit, 0,
                           callback.m_lambda_max))
                callback.process(actor);
        });
    }

    // Overlap queries, by the same boxes.
    void aabbTest(const btVector3& min, const btVector3& max, btBroadphaseAabbCallback& callback) override {
        ForEachMeeting(min, max, [&](Handle* actor) { callback.process(actor); });
    }

private:
    struct Box {
        btVector3 min, max;
        bool Holds(const btVector3& a, const btVector3& b) const {
            return min.x() <= a.x() && min.y() <= a.y() && min.z() <= a.z() && b.x() <= max.x() &&
                   b.y() <= max.y() && b.z() <= max.z();
        }
        bool Meets(const btVector3& a, const btVector3& b) const {
            return min.x() <= b.x() && a.x() <= max.x() && min.y() <= b.y() && a.y() <= max.y() &&
                   min.z() <= b.z() && a.z() <= max.z();
        }
    };
    using Lanes = float __attribute__((vector_size(16)));
    using Mask = int32_t __attribute__((vector_size(16)));
    // Four actors' boxes, lane by lane; an empty lane's box is inside out and meets nothing.
    struct BoxGroup {
        Lanes minX, minY, minZ, maxX, maxY, maxZ;
    };

    size_t HandleIndex(const btBroadphaseProxy* proxy) const {
        return size_t(static_cast<const Handle*>(proxy) - m_pHandles);
    }
    Box& BoxOf(const btBroadphaseProxy* proxy) { return _boxes[HandleIndex(proxy)]; }

    void Group(size_t place, const Box& box) {
        BoxGroup& g = _groups[place / 4];
        const size_t lane = place % 4;
        g.minX[lane] = box.min.x();
        g.minY[lane] = box.min.y();
        g.minZ[lane] = box.min.z();
        g.maxX[lane] = box.max.x();
        g.maxY[lane] = box.max.y();
        g.maxZ[lane] = box.max.z();
    }

    // Actors come and go at loads, not in play: the groups are laid out again each time.
    void Regroup() {
        constexpr float kInf = std::numeric_limits<float>::infinity();
        const Lanes out{kInf, kInf, kInf, kInf};
        _groups.assign((_live.size() + 3) / 4, BoxGroup{out, out, out, -out, -out, -out});
        _placeOf.resize(_boxes.size());
        for (size_t i = 0; i < _live.size(); ++i) {
            _placeOf[HandleIndex(_live[i])] = i;
            Group(i, BoxOf(_live[i]));
        }
    }

    // Every actor whose box meets [min, max], in the actors' order.
    template <class Visit>
    void ForEachMeeting(const btVector3& min, const btVector3& max, Visit&& visit) {
        const Lanes lowX = {min.x(), min.x(), min.x(), min.x()}, highX = {max.x(), max.x(), max.x(), max.x()};
        const Lanes lowY = {min.y(), min.y(), min.y(), min.y()}, highY = {max.y(), max.y(), max.y(), max.y()};
        const Lanes lowZ = {min.z(), min.z(), min.z(), min.z()}, highZ = {max.z(), max.z(), max.z(), max.z()};
        for (size_t g = 0; g < _groups.size(); ++g) {
            const BoxGroup& b = _groups[g];
            const Mask meets = (b.minX <= highX) & (lowX <= b.maxX) & (b.minY <= highY) & (lowY <= b.maxY) &
                               (b.minZ <= highZ) & (lowZ <= b.maxZ);
            if (!(meets[0] | meets[1] | meets[2] | meets[3])) continue;
            for (size_t lane = 0; lane < 4; ++lane)
                if (meets[lane]) visit(_live[g * 4 + lane]);
        }
    }

    std::vector<Box> _boxes;  // by handle
    std::vector<Handle*> _live;
    std::vector<BoxGroup> _groups;  // the boxes of _live, in its order
    std::vector<size_t> _placeOf;   // by handle: its place in _live
};

}  // namespace

// Sweep and prune quantises positions over fixed bounds: these hold any arena with room to spare
// (what lies outside still works, its bounds clamped to the edge, only with more pairs to test).
std::unique_ptr<bt32BitAxisSweep3> PhysicsWorldImpl::MakeBroadphase(int capacity) {
    constexpr btScalar kHalfExtent = 10000;
    return std::make_unique<SweepAndPrune>(btVector3(-kHalfExtent, -kHalfExtent, -kHalfExtent),
                                           btVector3(kHalfExtent, kHalfExtent, kHalfExtent),
                                           unsigned(capacity));
}

// Every actor leaves the full broadphase and joins one twice its size; their pairs are found
// again in the next step.
void PhysicsWorldImpl::GrowBroadphase() {
    std::vector<PhysicsActor*> moving;
    for (auto& a : bodies)
        if (a->inWorld) moving.push_back(a.get());
    for (auto& a : others)
        if (a->inWorld) moving.push_back(a.get());
    for (PhysicsActor* a : moving) RemoveFromWorld(*a);
    broadphaseCapacity *= 2;
    auto bigger = MakeBroadphase(broadphaseCapacity);
    bigger->getOverlappingPairCache()->setOverlapFilterCallback(pairFilterOn ? &filter : nullptr);
    world.setBroadphase(bigger.get());
    broadphase = std::move(bigger);
    for (PhysicsActor* a : moving) AddToWorld(*a);
}

void PhysicsWorldImpl::AddToWorld(PhysicsActor& a) {
    if (a.inWorld || !a.object) return;
    if (world.getNumCollisionObjects() >= broadphaseCapacity) GrowBroadphase();
    RefreshFilterFlags(a);
    IgnoreOwnBody(a);
    const size_t keys = filterKeys.size();
    const bool overflow = filterOverflow;
    int group = 0, mask = 0;
    GroupAndMask(a, group, mask);
    if (filterOverflow != overflow) {
        // Out of bits: the pair filter takes over everything from now on.
        pairFilterOn = true;
        world.getPairCache()->setOverlapFilterCallback(&filter);
        RefreshMasks();
    } else if (filterKeys.size() != keys) {
        // A new key: the actors already in the world learn whether they meet it, before any
        // pair with this one is made.
        RefreshMasks();
        GroupAndMask(a, group, mask);
    }
    if (btRigidBody* rb = a.rigid())
        world.addRigidBody(rb, group, mask);
    else
        world.addCollisionObject(a.object.get(), group, mask);
    a.inWorld = true;
}

// The bit of a layer and class, made on first use; -1 once there are more than a mask holds.
int PhysicsWorldImpl::FilterBit(int layer, FilterClass cls) {
    for (size_t i = 0; i < filterKeys.size(); ++i)
        if (filterKeys[i].layer == layer && filterKeys[i].cls == cls) return int(i);
    if (filterKeys.size() == 32) {
        filterOverflow = true;
        return -1;
    }
    filterKeys.push_back({layer, cls});
    return int(filterKeys.size()) - 1;
}

// One bit per layer among the actor's colliders; a mask of every key that one of them meets.
// A body of colliders on several layers meets the union: the compound filter takes its
// children one by one.
void PhysicsWorldImpl::GroupAndMask(const PhysicsActor& a, int& group, int& mask) {
    group = 0;
    mask = 0;
    const FilterClass cls = ClassOf(a);
    for (const Collider* c : a.colliders) {
        const int layer = c->gameObject().layer();
        const int bit = FilterBit(layer, cls);
        if (bit < 0) break;
        group |= int(1u << bit);
        for (size_t k = 0; k < filterKeys.size(); ++k)
            if (ClassesMeet(cls, filterKeys[k].cls) &&
                !PhysicsSettings::GetIgnoreLayerCollision(layer, filterKeys[k].layer))
                mask |= int(1u << k);
    }
    if (filterOverflow || a.colliders.empty()) {
        group = btBroadphaseProxy::DefaultFilter;
        mask = btBroadphaseProxy::AllFilter;
    }
}

void PhysicsWorldImpl::RefreshMasks() {
    auto refresh = [this](PhysicsActor& a) {
        btBroadphaseProxy* proxy = a.inWorld ? a.object->getBroadphaseHandle() : nullptr;
        if (proxy) GroupAndMask(a, proxy->m_collisionFilterGroup, proxy->m_collisionFilterMask);
    };
    for (auto& a : bodies) refresh(*a);
    for (auto& a : others) refresh(*a);
}

// A trigger riding on a body never meets that body.
void PhysicsWorldImpl::IgnoreOwnBody(PhysicsActor& a) {
    btCollisionObject* own =
        a.kind == ActorKind::Trigger && a.body && a.body->_actor ? a.body->_actor->object.get() : nullptr;
    if (own == a.ignoredBody) return;
    if (a.ignoredBody) a.object->setIgnoreCollisionCheck(a.ignoredBody, false);
    if (own) a.object->setIgnoreCollisionCheck(own, true);
    a.ignoredBody = own;
}

// Whether groups and masks cannot say it all. Switching the filter on re-adds every actor, so
// pairs made without it are judged again.
void PhysicsWorldImpl::ChoosePairFilter() {
    bool need = filterOverflow;
    for (const Collider* c : colliders) need = need || !c->_ignored.empty();
    // Two triggers riding one body need the filter. Triggers are few: compared with each other,
    // not gathered in a list, as this runs in play whenever colliders come and go.
    for (size_t i = 0; i < others.size() && !need; ++i) {
        const PhysicsActor& a = *others[i];
        if (a.kind != ActorKind::Trigger || !a.body) continue;
        for (size_t j = 0; j < i && !need; ++j)
            need = others[j]->kind == ActorKind::Trigger && others[j]->body == a.body;
    }
    if (need == pairFilterOn) return;
    pairFilterOn = need;
    world.getPairCache()->setOverlapFilterCallback(need ? &filter : nullptr);
    if (!need) return;
    for (auto& a : bodies) Readd(*a);
    for (auto& a : others) Readd(*a);
}

void PhysicsWorldImpl::RemoveFromWorld(PhysicsActor& a) {
    if (!a.inWorld) return;
    if (btRigidBody* rb = a.rigid())
        world.removeRigidBody(rb);
    else
        world.removeCollisionObject(a.object.get());
    a.inWorld = false;
}

void PhysicsWorldImpl::RefreshFilterFlags(PhysicsActor& a) {
    a.kinematic = a.kind == ActorKind::Body && a.body->_isKinematic;
    a.anyIgnored = false;
    for (Collider* c : a.colliders) a.anyIgnored |= !c->_ignored.empty();
}

// Leaving and re-entering the broadphase makes Bullet ask the pair filter again.
void PhysicsWorldImpl::Readd(PhysicsActor& a) {
    RefreshFilterFlags(a);
    if (!a.inWorld) return;
    RemoveFromWorld(a);
    AddToWorld(a);
}

}  // namespace engine::detail
