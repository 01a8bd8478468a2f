#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <algorithm>
#include <cmath>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsActor.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using detail::ActorKind;
using detail::PhysicsActor;

namespace {

// Solid contacts count from this separation on, as the solver already acts on them; triggers need
// a real overlap.
constexpr float kContactOffset = 0.01f;

PhysicsActor* ActorOf(const btCollisionObject* object) {
    return object ? static_cast<PhysicsActor*>(object->getUserPointer()) : nullptr;
}

// Bullet combines materials by product; the arena is authored for the average of the two.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

// Children of compound shapes carry their collider, so ignored pairs and the layer matrix hold for
// single colliders of a many-collider body too.
bool ChildShapesMayTouch(const btCollisionShape* a, const btCollisionShape* b) {
    auto* ca = static_cast<const Collider*>(a->getUserPointer());
    auto* cb = static_cast<const Collider*>(b->getUserPointer());
    return !ca || !cb || Physics::CanCollide(*ca, *cb);
}

void InstallBulletHooks() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
    gCompoundChildShapePairCallback = &ChildShapesMayTouch;
    gCompoundCompoundChildShapePairCallback = &ChildShapesMayTouch;
}

bool ActorsMayTouch(const PhysicsActor& a, const PhysicsActor& b) {
    // Same body (or both without one): a body never touches itself, statics never touch statics.
    if (a.body == b.body) return false;
    bool trigger = a.kind == ActorKind::Trigger || b.kind == ActorKind::Trigger;
    if (!trigger && !a.IsDynamicBody() && !b.IsDynamicBody()) return false;
    // Most scenes ignore nothing: then no component needs to be read.
    if (!a.anyIgnored && !b.anyIgnored && !Physics::AnyLayerIgnored()) return true;
    if (a.colliders.size() == 1 && b.colliders.size() == 1) return Physics::CanCollide(*a.colliders[0], *b.colliders[0]);
    return true;  // compound children are filtered one by one
}

// What decides which actors may meet, besides their layers. A body never meets itself, actors
// without a body never meet each other, and two solids meet only when one is a dynamic body.
enum class FilterClass : unsigned char { Dynamic, Kinematic, Static, RidingTrigger, FreeTrigger };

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
// body, or more kinds of actor than a mask has bits.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        PhysicsActor* a = ActorOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        PhysicsActor* b = ActorOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        if (!a || !b)
            return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) &&
                   (p1->m_collisionFilterGroup & p0->m_collisionFilterMask);
        return ActorsMayTouch(*a, *b);
    }
};

// Keeps each body's velocities from just before the solver, so a contact that begins in this step
// can report the speed of the impact rather than what is left after it.
class SnapshotWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void solveConstraints(btContactSolverInfo& info) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (PhysicsActor* actor = ActorOf(body)) {
                actor->solveLinear = body->getLinearVelocity();
                actor->solveAngular = body->getAngularVelocity();
            }
        }
        btDiscreteDynamicsWorld::solveConstraints(info);
    }
};

// Velocity of a body actor at a world point, as it was before the solver.
btVector3 PointVelocity(const PhysicsActor* actor, const btVector3& point) {
    btRigidBody* body = actor ? actor->rigid() : nullptr;
    if (!body) return {0, 0, 0};
    return actor->solveLinear + actor->solveAngular.cross(point - body->getCenterOfMassPosition());
}

btTransform BodyFrame(const Rigidbody& rb) {
    const Transform& t = rb.transform();
    Quaternion q = t.rotation();
    return ToBt(t.position() + q * rb.centerOfMass(), q);
}

btTransform ColliderPose(const Collider& c) {
    const Transform& t = c.transform();
    return ToBt(t.TransformPoint(c.center()), t.rotation());
}

Vector3 AbsScale(const Transform& t) {
    Vector3 s = t.lossyScale();
    return {std::abs(s.x), std::abs(s.y), std::abs(s.z)};
}

bool SameScale(Vector3 a, Vector3 b) {
    return std::abs(a.x - b.x) < 1e-6f && std::abs(a.y - b.y) < 1e-6f && std::abs(a.z - b.z) < 1e-6f;
}

btVector3 FreezeFactor(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y, RigidbodyConstraints z) {
    return {HasAll(c, x) ? 0.0f : 1.0f, HasAll(c, y) ? 0.0f : 1.0f, HasAll(c, z) ? 0.0f : 1.0f};
}

bool DestroyRequested(const Collider& c) {
    if (c.IsDestroyRequested()) return true;
    for (const GameObject* g = &c.gameObject(); g; g = g->parent())
        if (g->IsDestroyRequested()) return true;
    return false;
}
// The side that receives hooks must still be in play; the other side only has to exist.
bool CanReceive(const Ref<Collider>& c) { return c && c->isActiveAndEnabled() && !DestroyRequested(*c); }
bool CanBeNamed(const Ref<Collider>& c) { return c && !DestroyRequested(*c); }

uint64_t PairKey(uint32_t a, uint32_t b) {
    return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a;
}

}  // namespace

// Pair key -> position in the pair list: open addressing, since it is read for every touching
// pair in every step.
class PairIndex {
public:
    static constexpr uint32_t kNone = ~0u;
    uint32_t Find(uint64_t key) const {
        if (_slots.empty()) return kNone;
        for (size_t i = Hash(key) & _mask;; i = (i + 1) & _mask) {
            if (_slots[i].value == kNone) return kNone;
            if (_slots[i].key == key) return _slots[i].value;
        }
    }
    void Insert(uint64_t key, uint32_t value) {
        if ((_count + 1) * 2 > _slots.size()) Grow();
        Place(key, value);
    }
    void Clear() {
        for (auto& slot : _slots) slot.value = kNone;
        _count = 0;
    }

private:
    struct Slot {
        uint64_t key = 0;
        uint32_t value = kNone;
    };
    static size_t Hash(uint64_t key) { return size_t((key * 0x9E3779B97F4A7C15ull) >> 20); }
    void Place(uint64_t key, uint32_t value) {
        for (size_t i = Hash(key) & _mask;; i = (i + 1) & _mask)
            if (_slots[i].value == kNone) {
                _slots[i] = {key, value};
                ++_count;
                return;
            }
    }
    void Grow() {
        std::vector<Slot> old = std::move(_slots);
        _slots.assign(std::max<size_t>(64, old.size() * 2), Slot{});
        _mask = _slots.size() - 1;
        _count = 0;
        for (const Slot& slot : old)
            if (slot.value != kNone) Place(slot.key, slot.value);
    }
    std::vector<Slot> _slots;
    size_t _mask = 0;
    size_t _count = 0;
};

struct PhysicsWorld::Impl {
    struct RawPoint {
        btVector3 onA, onB, normalOnB;  // normalOnB points from B towards A
        float distance;
    };
    struct ContactPair {
        enum State : unsigned char { New, Touching, Ended, Dead };
        Ref<Collider> refA, refB;
        Collider* a = nullptr;
        Collider* b = nullptr;
        uint32_t idA = 0, idB = 0;
        bool trigger = false;
        bool removedA = false, removedB = false;
        State state = New;
        uint64_t stamp = 0;
        Vector3 relative;  // velocity of B relative to A at the first contact point, at first touch
        std::vector<RawPoint> points;
    };
    // Point buffers of ended pairs, kept for new ones so that contacts come and go without
    // allocating.
    std::vector<std::vector<RawPoint>> spareBuffers;
    // The record handed to the contact hooks, kept for its contact list's storage; a hook that
    // sends contacts of its own (nesting) gets a fresh one.
    Collision record;
    bool sending = false;

    explicit Impl(PhysicsWorld& owner_)
        : owner(owner_),
          dispatcher(&config),
          world(&dispatcher, &broadphase, &solver, &config) {
        world.getPairCache()->setOverlapFilterCallback(&filter);
        world.setForceUpdateAllAabbs(false);
        // Push overlapping shapes apart without adding velocity, however shallow the overlap, so a
        // body at rest does not creep away from what it rests on.
        world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
        gravity = Physics::gravity();
        world.setGravity(ToBt(gravity));
        matrixVersion = Physics::matrixVersion();
    }

    PhysicsWorld& owner;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    PairFilter filter;
    SnapshotWorld world;
    Vector3 gravity;
    uint32_t matrixVersion = 0;

    std::vector<std::unique_ptr<PhysicsActor>> bodies;  // sorted parents first when !orderDirty
    std::vector<std::unique_ptr<PhysicsActor>> others;  // statics and triggers, in creation order
    std::vector<Collider*> colliders;                   // registered, in registration order
    std::vector<Collider*> dirtyColliders;
    std::vector<Joint*> joints;
    bool orderDirty = true;

    // Broadphase groups and masks: each layer and filter class in use is one bit, so Bullet's
    // own group test applies the layer matrix and the class rules without asking the pair filter.
    struct FilterKey {
        int layer;
        FilterClass cls;
    };
    std::vector<FilterKey> filterKeys;  // bit i of a group is filterKeys[i]
    bool filterOverflow = false;        // more keys than bits: the pair filter decides everything
    bool pairFilterOn = true;
    uint32_t nextId = 1;

    std::vector<ContactPair> pairs;  // in begin order
    PairIndex pairIndex;
    uint64_t stamp = 0;
    std::vector<ContactPoint> scratchPoints;

    // ---- building -------------------------------------------------------------------------------

    Rigidbody* FindBody(const Collider& c) const {
        for (const GameObject* g = &c.gameObject(); g; g = g->parent())
            if (Rigidbody* rb = g->GetComponent<Rigidbody>(); rb && rb->_world == &owner && rb->_actor) return rb;
        return nullptr;
    }

    void MarkDirty(Collider& c) {
        if (c._dirty) return;
        c._dirty = true;
        dirtyColliders.push_back(&c);
    }

    void AddToWorld(PhysicsActor& a) {
        if (a.inWorld || !a.object) return;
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
    int FilterBit(int layer, FilterClass cls) {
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
    void GroupAndMask(const PhysicsActor& a, int& group, int& mask) {
        group = 0;
        mask = 0;
        const FilterClass cls = ClassOf(a);
        for (const Collider* c : a.colliders) {
            const int layer = c->gameObject().layer();
            const int bit = FilterBit(layer, cls);
            if (bit < 0) break;
            group |= int(1u << bit);
            for (size_t k = 0; k < filterKeys.size(); ++k)
                if (ClassesMeet(cls, filterKeys[k].cls) && !Physics::GetIgnoreLayerCollision(layer, filterKeys[k].layer))
                    mask |= int(1u << k);
        }
        if (filterOverflow || a.colliders.empty()) {
            group = btBroadphaseProxy::DefaultFilter;
            mask = btBroadphaseProxy::AllFilter;
        }
    }

    void RefreshMasks() {
        auto refresh = [this](PhysicsActor& a) {
            btBroadphaseProxy* proxy = a.inWorld ? a.object->getBroadphaseHandle() : nullptr;
            if (proxy) GroupAndMask(a, proxy->m_collisionFilterGroup, proxy->m_collisionFilterMask);
        };
        for (auto& a : bodies) refresh(*a);
        for (auto& a : others) refresh(*a);
    }

    // A trigger riding on a body never meets that body.
    static void IgnoreOwnBody(PhysicsActor& a) {
        btCollisionObject* own =
            a.kind == ActorKind::Trigger && a.body && a.body->_actor ? a.body->_actor->object.get() : nullptr;
        if (own == a.ignoredBody) return;
        if (a.ignoredBody) a.object->setIgnoreCollisionCheck(a.ignoredBody, false);
        if (own) a.object->setIgnoreCollisionCheck(own, true);
        a.ignoredBody = own;
    }

    // Whether groups and masks cannot say it all. Switching the filter on re-adds every actor, so
    // pairs made without it are judged again.
    void ChoosePairFilter() {
        bool need = filterOverflow;
        for (const Collider* c : colliders) need = need || !c->_ignored.empty();
        std::vector<const Rigidbody*> ridden;
        for (const auto& a : others) {
            if (a->kind != ActorKind::Trigger || !a->body) continue;
            need = need || std::find(ridden.begin(), ridden.end(), a->body) != ridden.end();
            ridden.push_back(a->body);
        }
        if (need == pairFilterOn) return;
        pairFilterOn = need;
        world.getPairCache()->setOverlapFilterCallback(need ? &filter : nullptr);
        if (!need) return;
        for (auto& a : bodies) Readd(*a);
        for (auto& a : others) Readd(*a);
    }

    void RemoveFromWorld(PhysicsActor& a) {
        if (!a.inWorld) return;
        if (btRigidBody* rb = a.rigid())
            world.removeRigidBody(rb);
        else
            world.removeCollisionObject(a.object.get());
        a.inWorld = false;
    }

    static void RefreshFilterFlags(PhysicsActor& a) {
        a.kinematic = a.kind == ActorKind::Body && a.body->_isKinematic;
        a.anyIgnored = false;
        for (Collider* c : a.colliders) a.anyIgnored |= !c->_ignored.empty();
    }

    // Leaving and re-entering the broadphase makes Bullet ask the pair filter again.
    void Readd(PhysicsActor& a) {
        RefreshFilterFlags(a);
        if (!a.inWorld) return;
        RemoveFromWorld(a);
        AddToWorld(a);
    }

    void DestroyActor(PhysicsActor* a) {
        RemoveFromWorld(*a);
        auto& list = a->kind == ActorKind::Body ? bodies : others;
        auto it = std::find_if(list.begin(), list.end(), [a](const auto& p) { return p.get() == a; });
        if (a->kind == ActorKind::Body) orderDirty = true;
        if (it != list.end()) list.erase(it);
    }

    void Detach(Collider& c) {
        PhysicsActor* a = c._actor;
        if (!a) return;
        c._actor = nullptr;
        if (a->kind == ActorKind::Body) {
            a->RemoveCollider(&c);
            a->shapeDirty = true;
        } else {
            DestroyActor(a);
        }
    }

    void Attach(Collider& c) {
        Rigidbody* rb = FindBody(c);
        ActorKind want = c._isTrigger ? ActorKind::Trigger : (rb ? ActorKind::Body : ActorKind::Static);
        if (PhysicsActor* current = c._actor) {
            if (want == ActorKind::Body && current->kind == ActorKind::Body && current->body == rb) {
                current->shapeDirty = true;
                return;
            }
            Detach(c);
        }
        if (want == ActorKind::Body) {
            PhysicsActor* a = rb->_actor;
            a->AddCollider(&c, c._physicsId);
            a->shapeDirty = true;
            c._actor = a;
            return;
        }
        auto actor = std::make_unique<PhysicsActor>();
        actor->kind = want;
        actor->body = want == ActorKind::Trigger ? rb : nullptr;
        actor->AddCollider(&c, c._physicsId);
        actor->transform = &c.transform();
        c._actor = actor.get();
        others.push_back(std::move(actor));
    }

    static void TagShape(btCollisionShape& shape, Collider& c) { shape.setUserPointer(&c); }

    void ApplyMaterial(PhysicsActor& a) {
        if (!a.object) return;
        if (a.colliders.empty()) {
            a.object->setFriction(0.6f);
            a.object->setRestitution(0);
            return;
        }
        a.object->setFriction(a.colliders.front()->friction());
        a.object->setRestitution(a.colliders.front()->bounciness());
    }

    void ApplyBodySettings(PhysicsActor& a) {
        btRigidBody* body = a.rigid();
        Rigidbody& rb = *a.body;
        int flags = body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
        if (rb._isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body->setCollisionFlags(flags);
        if (rb._isKinematic) {
            body->setMassProps(0, btVector3(0, 0, 0));
        } else {
            btScalar mass = std::max(rb._mass, 1e-6f);
            body->setMassProps(mass, a.unitInertia * mass);
        }
        body->updateInertiaTensor();
        int bodyFlags = body->getFlags();
        if (rb._useGravity) {
            body->setFlags(bodyFlags & ~BT_DISABLE_WORLD_GRAVITY);
            body->setGravity(world.getGravity());
        } else {
            body->setFlags(bodyFlags | BT_DISABLE_WORLD_GRAVITY);
            body->setGravity(btVector3(0, 0, 0));
        }
        body->setDamping(0, 0);
        if (rb._isKinematic || !rb._sleepingAllowed) {
            body->forceActivationState(DISABLE_DEACTIVATION);
        } else if (body->getActivationState() == DISABLE_DEACTIVATION) {
            body->forceActivationState(ACTIVE_TAG);
        }
        body->activate(true);
        ApplyFreeze(a);
        if (rb._continuous) {
            btVector3 lo, hi;
            a.shape->getAabb(btTransform::getIdentity(), lo, hi);
            btVector3 half = (hi - lo) * 0.5f;
            btScalar smallest = std::max(btScalar(0.01), std::min(half.x(), std::min(half.y(), half.z())));
            body->setCcdMotionThreshold(smallest * 0.5f);
            body->setCcdSweptSphereRadius(smallest * 0.8f);
        } else {
            body->setCcdMotionThreshold(0);
        }
        ApplyMaterial(a);
    }

    void ApplyFreeze(PhysicsActor& a) {
        btRigidBody* body = a.rigid();
        if (!body) return;
        RigidbodyConstraints c = a.body->_constraints;
        btVector3 linear = FreezeFactor(c, RigidbodyConstraints::FreezePositionX, RigidbodyConstraints::FreezePositionY,
                                        RigidbodyConstraints::FreezePositionZ);
        btVector3 angular = FreezeFactor(c, RigidbodyConstraints::FreezeRotationX,
                                         RigidbodyConstraints::FreezeRotationY, RigidbodyConstraints::FreezeRotationZ);
        body->setLinearFactor(linear);
        body->setAngularFactor(angular);
        body->setLinearVelocity(body->getLinearVelocity() * linear);
        body->setAngularVelocity(body->getAngularVelocity() * angular);
        // Called for every change of mass, kinematic state or freeze.
        BodyMotionChanged(*a.body);
    }

    struct BuiltShape {
        std::unique_ptr<btCollisionShape> shape;
        std::vector<std::unique_ptr<btCollisionShape>> children;
        btVector3 unitInertia{0.1f, 0.1f, 0.1f};
    };

    // The body's solid colliders as one shape in the body's frame, and its inertia for a mass of 1
    // (mass shared by volume, parallel axes about the centre of mass).
    BuiltShape BuildBodyShape(PhysicsActor& a) {
        Rigidbody& rb = *a.body;
        BuiltShape out;
        if (a.colliders.empty()) {
            out.shape = std::make_unique<btEmptyShape>();
            return out;
        }
        Collider& first = *a.colliders.front();
        bool direct = a.colliders.size() == 1 && &first.gameObject() == &rb.gameObject() &&
                      first.center() == Vector3::zero() && rb.centerOfMass() == Vector3::zero();
        if (direct) {
            out.shape = first.CreateShape(AbsScale(first.transform()));
            TagShape(*out.shape, first);
            out.shape->calculateLocalInertia(1, out.unitInertia);
            return out;
        }
        btTransform inverseFrame = BodyFrame(rb).inverse();
        auto compound = std::make_unique<btCompoundShape>(a.colliders.size() > 4);
        std::vector<float> volumes;
        float total = 0;
        for (Collider* c : a.colliders) {
            Vector3 scale = AbsScale(c->transform());
            auto child = c->CreateShape(scale);
            TagShape(*child, *c);
            compound->addChildShape(inverseFrame * ColliderPose(*c), child.get());
            float v = std::max(c->Volume(scale), 0.0f);
            volumes.push_back(v);
            total += v;
            out.children.push_back(std::move(child));
        }
        btVector3 inertia(0, 0, 0);
        for (size_t i = 0; i < out.children.size(); ++i) {
            float share = total > 0 ? volumes[i] / total : 1.0f / float(out.children.size());
            btVector3 local;
            out.children[i]->calculateLocalInertia(share, local);
            const btTransform& pose = compound->getChildTransform(int(i));
            const btMatrix3x3& r = pose.getBasis();
            btVector3 d = pose.getOrigin();
            for (int k = 0; k < 3; ++k) {
                btScalar rotated = 0;
                for (int j = 0; j < 3; ++j) rotated += r[k][j] * r[k][j] * local[j];
                inertia[k] += rotated + share * (d.length2() - d[k] * d[k]);
            }
        }
        out.unitInertia = inertia;
        out.shape = std::move(compound);
        return out;
    }

    void BuildBody(PhysicsActor& a) {
        Rigidbody& rb = *a.body;
        BuiltShape built = BuildBodyShape(a);
        btTransform frame = BodyFrame(rb);
        if (!a.object) {
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, built.shape.get(), built.unitInertia);
            auto body = std::make_unique<btRigidBody>(info);
            body->setUserPointer(&a);
            body->setWorldTransform(frame);
            body->setInterpolationWorldTransform(frame);
            a.object = std::move(body);
            a.shape = std::move(built.shape);
            a.childShapes = std::move(built.children);
            a.unitInertia = built.unitInertia;
            ApplyBodySettings(a);
            btRigidBody* b = a.rigid();
            b->setLinearVelocity(ToBt(rb._velocity) * b->getLinearFactor());
            b->setAngularVelocity(ToBt(rb._angularVelocity) * b->getAngularFactor());
        } else {
            RemoveFromWorld(a);
            btRigidBody* b = a.rigid();
            b->setCollisionShape(built.shape.get());
            a.shape = std::move(built.shape);
            a.childShapes = std::move(built.children);
            a.unitInertia = built.unitInertia;
            b->setWorldTransform(frame);
            b->setInterpolationWorldTransform(frame);
            ApplyBodySettings(a);
        }
        a.builtScale = AbsScale(rb.transform());
        // The body now stands where the transform is.
        rb.transform().hasChanged = false;
        a.shapeDirty = false;
        a.settingsDirty = false;
        AddToWorld(a);
    }

    void BuildStandalone(PhysicsActor& a) {
        Collider& c = *a.colliders.front();
        RemoveFromWorld(a);
        a.builtScale = AbsScale(c.transform());
        auto shape = c.CreateShape(a.builtScale);
        TagShape(*shape, c);
        if (!a.object) {
            a.object = std::make_unique<btCollisionObject>();
            a.object->setUserPointer(&a);
        }
        a.object->setCollisionShape(shape.get());
        a.shape = std::move(shape);
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (a.kind == ActorKind::Trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (a.movedStatic || (a.kind == ActorKind::Trigger && a.body)) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        a.object->setCollisionFlags(flags);
        // Triggers must keep looking for overlaps even when nothing near them moves.
        if (a.kind == ActorKind::Trigger || a.movedStatic) a.object->forceActivationState(DISABLE_DEACTIVATION);
        a.object->setWorldTransform(ColliderPose(c));
        a.object->setInterpolationWorldTransform(a.object->getWorldTransform());
        ApplyMaterial(a);
        c.transform().hasChanged = false;
        a.shapeDirty = false;
        a.settingsDirty = false;
        AddToWorld(a);
    }

    void DestroyConstraint(Joint& j) {
        if (!j._constraint) return;
        world.removeConstraint(j._constraint);
        delete j._constraint;
        j._constraint = nullptr;
        j._builtBody = nullptr;
        j._builtConnected = nullptr;
    }

    static void ApplyJointSettings(Joint& j) {
        btGeneric6DofSpring2Constraint* c = j._constraint;
        JointDescription d = j.Describe();
        // Axes along which neither body can move (frozen, or not moved by forces) get no solver
        // rows: a planar hinge keeps only its two in-plane linear rows and its own axis.
        c->calculateTransforms();
        const btRigidBody& a = c->getRigidBodyA();
        const btRigidBody& b = c->getRigidBodyB();
        bool drives = true;
        for (int i = 0; i < 3; ++i) {
            const btVector3 along = c->getCalculatedTransformA().getBasis().getColumn(i);
            const bool linear = RowMoves(a, along, true) || RowMoves(b, along, true);
            const bool angular = RowMoves(a, c->getAxis(i), false) || RowMoves(b, c->getAxis(i), false);
            const JointAxisRange l = linear ? d.linear[i] : JointAxisRange::Free();
            const JointAxisRange r = angular ? d.angular[i] : JointAxisRange::Free();
            c->setLimit(i, l.lower, l.upper);
            c->setLimit(i + 3, r.lower, r.upper);
            if (i == 0) drives = angular;
        }
        d.motor &= drives;
        d.spring &= drives;
        c->enableMotor(3, d.motor);
        if (d.motor) {
            c->setTargetVelocity(3, d.motorTargetVelocity);
            c->setMaxMotorForce(3, d.motorMaxForce);
        }
        c->enableSpring(3, d.spring);
        if (d.spring) {
            c->setStiffness(3, d.springStiffness);
            c->setDamping(3, d.springDamping);
            c->setEquilibriumPoint(3, d.springTarget);
        }
        c->getRigidBodyA().activate();
        c->getRigidBodyB().activate();
    }

    // Whether a solver row can move the body: a linear row along `axis` pushes it along the axis
    // and turns it about any axis across it (the anchor may sit anywhere on the body); an angular
    // row turns it about the axis.
    static bool RowMoves(const btRigidBody& body, const btVector3& axis, bool linear) {
        constexpr btScalar kEpsilon = btScalar(1e-6);
        if (body.getInvMass() == 0) return false;  // static, kinematic or the fixed world
        const btVector3& turns = body.getAngularFactor();
        if (!linear) return (turns * axis).length2() > kEpsilon;
        if ((body.getLinearFactor() * axis).length2() > kEpsilon) return true;
        btVector3 across1, across2;
        btPlaneSpace1(axis, across1, across2);
        return (turns * across1).length2() > kEpsilon || (turns * across2).length2() > kEpsilon;
    }

    // A body's freeze or mass changed: its joints choose their rows again.
    void BodyMotionChanged(const Rigidbody& rb) {
        for (Joint* j : joints)
            if (j->_constraint && (j->_builtBody == &rb || j->_builtConnected == &rb)) j->_needsSettings = true;
    }

    // Our body is Bullet's A and the connected body (or the fixed world) its B, so joint angles
    // read as our body's turn relative to what it hangs on.
    void BuildJoint(Joint& j) {
        Rigidbody* rb = j.GetComponent<Rigidbody>();
        if (!rb || rb->_world != &owner || !rb->_actor || !rb->_actor->object) return;
        Rigidbody* connected = j._connectedBody.Get();
        if (j._hadConnectedBody && !connected) {
            j._needsBuild = false;  // the connected body is gone: the joint stays broken
            return;
        }
        if (connected == rb) {
            Log::Warning("PHYSICS: joint on '" + j.gameObject().GetName() + "' is connected to its own body");
            j._needsBuild = false;
            return;
        }
        if (connected && (connected->_world != &owner || !connected->_actor || !connected->_actor->object)) return;
        const Transform& t = j.transform();
        Vector3 axis = (t.rotation() * j._axis).normalized();
        if (axis == Vector3::zero()) axis = t.right();
        Vector3 secondary = t.rotation() * j.SecondaryAxis();
        secondary = Vector3::ProjectOnPlane(secondary, axis).normalized();
        if (secondary == Vector3::zero()) {
            secondary = Vector3::ProjectOnPlane(std::abs(axis.y) < 0.9f ? Vector3::up() : Vector3::forward(), axis)
                            .normalized();
        }
        Vector3 third = Vector3::Cross(axis, secondary);
        btMatrix3x3 basis(axis.x, secondary.x, third.x, axis.y, secondary.y, third.y, axis.z, secondary.z, third.z);
        Vector3 worldAnchor = t.TransformPoint(j._anchor);
        if (j._autoConfigure)
            j._connectedAnchor = connected ? connected->transform().InverseTransformPoint(worldAnchor) : worldAnchor;
        Vector3 worldConnected = connected ? connected->transform().TransformPoint(j._connectedAnchor) : j._connectedAnchor;
        btRigidBody* ours = rb->_actor->rigid();
        btRigidBody& other = connected ? *connected->_actor->rigid() : btTypedConstraint::getFixedBody();
        btTransform frameOurs = ours->getWorldTransform().inverse() * btTransform(basis, ToBt(worldAnchor));
        btTransform frameOther = other.getWorldTransform().inverse() * btTransform(basis, ToBt(worldConnected));
        auto* c = new btGeneric6DofSpring2Constraint(*ours, other, frameOurs, frameOther);
        j._constraint = c;
        j._builtBody = rb;
        j._builtConnected = connected;
        j._needsBuild = false;
        j._needsSettings = false;
        ApplyJointSettings(j);
        world.addConstraint(c, !j._enableCollision);
    }

    void Flush() {
        bool review = !dirtyColliders.empty();
        if (matrixVersion != Physics::matrixVersion()) {
            matrixVersion = Physics::matrixVersion();
            RefreshMasks();
            for (auto& a : bodies) a->settingsDirty = true;
            for (auto& a : others) a->settingsDirty = true;
        }
        for (size_t i = 0; i < dirtyColliders.size(); ++i) {
            Collider* c = dirtyColliders[i];
            c->_dirty = false;
            if (c->_world == &owner) Attach(*c);
        }
        dirtyColliders.clear();
        for (auto& a : bodies) review = review || a->settingsDirty;
        for (auto& a : others) review = review || a->settingsDirty;
        if (review) ChoosePairFilter();
        for (auto& a : bodies) {
            if (a->shapeDirty) {
                BuildBody(*a);
            } else if (a->settingsDirty) {
                a->settingsDirty = false;
                ApplyBodySettings(*a);
                Readd(*a);
            }
        }
        for (auto& a : others) {
            if (a->shapeDirty) {
                BuildStandalone(*a);
            } else if (a->settingsDirty) {
                a->settingsDirty = false;
                Readd(*a);
            }
        }
        for (Joint* j : joints) {
            if (j->_constraint) {
                bool lost = j->_builtConnected ? j->_connectedBody.Get() != j->_builtConnected
                                               : (j->_connectedBody.Get() != nullptr);
                if (lost || j->_needsBuild) {
                    DestroyConstraint(*j);
                    j->_needsBuild = true;
                } else if (j->_needsSettings) {
                    j->_needsSettings = false;
                    ApplyJointSettings(*j);
                }
            }
            if (!j->_constraint && j->_needsBuild) BuildJoint(*j);
        }
        if (orderDirty) SortBodies();
    }

    void SortBodies() {
        for (auto& a : bodies) {
            Transform& t = *a->transform;
            a->sortedParent = t.parent();
            a->depth = 0;
            for (Transform* p = a->sortedParent; p; p = p->parent()) ++a->depth;
        }
        std::stable_sort(bodies.begin(), bodies.end(), [](const auto& x, const auto& y) { return x->depth < y->depth; });
        orderDirty = false;
    }

    // ---- stepping -------------------------------------------------------------------------------

    // `stepFollows`: the step about to run updates the bounds of every awake object itself, so
    // the broadphase is not moved twice.
    void Teleport(PhysicsActor& a, const btTransform& pose, bool stepFollows = false) {
        a.object->setWorldTransform(pose);
        a.object->setInterpolationWorldTransform(pose);
        if (btRigidBody* b = a.rigid()) {
            b->setInterpolationLinearVelocity(b->getLinearVelocity());
            b->setInterpolationAngularVelocity(b->getAngularVelocity());
        }
        a.object->activate(true);
        if (a.inWorld && !(stepFollows && a.object->isActive())) world.updateSingleAabb(a.object.get());
    }

    void SyncTransforms(bool stepFollows = false) {
        Flush();
        for (auto& a : bodies) {
            Transform& t = *a->transform;
            if (!t.hasChanged) continue;
            if (!SameScale(AbsScale(t), a->builtScale)) {
                a->shapeDirty = true;
                BuildBody(*a);
            } else {
                Teleport(*a, BodyFrame(*a->body), stepFollows);
            }
            t.hasChanged = false;
        }
        bool anyMoved = false;
        for (auto& a : others) {
            Transform& t = *a->transform;
            bool riding = a->kind == ActorKind::Trigger && a->body;
            if (!riding && !t.hasChanged) continue;
            if (riding && !t.hasChanged) {
                // Carried by its body: only the pose can have changed.
                const btTransform pose = ColliderPose(*a->colliders.front());
                if (!(pose == a->object->getWorldTransform())) Teleport(*a, pose, stepFollows);
                continue;
            }
            anyMoved |= t.hasChanged;
            if (!SameScale(AbsScale(t), a->builtScale)) {
                BuildStandalone(*a);
            } else if (!riding && !a->movedStatic) {
                // A static the game moves wakes what rests on it from now on, like a kinematic body.
                a->movedStatic = true;
                BuildStandalone(*a);
            }
            Teleport(*a, ColliderPose(*a->colliders.front()), stepFollows);
        }
        // Cleared only now: several colliders may share one object.
        if (anyMoved)
            for (auto& a : others) a->transform->hasChanged = false;
    }

    void ApplyPending(float dt) {
        for (auto& a : bodies) {
            Rigidbody& rb = *a->body;
            btRigidBody* b = a->rigid();
            if (rb._isKinematic) {
                if (rb._hasMovePosition || rb._hasMoveRotation) {
                    btTransform target = b->getWorldTransform();
                    Quaternion q = rb._hasMoveRotation ? rb._moveRotation.normalized() : FromBt(target.getRotation());
                    Vector3 p = rb._hasMovePosition ? rb._movePosition : rb.transform().position();
                    // Only the current pose moves: Bullet derives the velocity from the last one.
                    b->setWorldTransform(ToBt(p + q * rb._centerOfMass, q));
                    a->kinematicMove = true;
                }
                rb.ClearPending();
                continue;
            }
            if (rb._hasMovePosition || rb._hasMoveRotation) {
                Quaternion q = rb._hasMoveRotation ? rb._moveRotation.normalized() : rb.transform().rotation();
                Vector3 p = rb._hasMovePosition ? rb._movePosition : rb.transform().position();
                Teleport(*a, ToBt(p + q * rb._centerOfMass, q), true);
                rb._hasMovePosition = rb._hasMoveRotation = false;
            }
            bool pending = rb.HasPending();
            if (!pending && !b->isActive()) continue;
            btVector3 v = b->getLinearVelocity();
            btVector3 w = b->getAngularVelocity();
            btScalar maxW = std::max(rb._maxAngularVelocity, 0.0f);
            if (!pending && rb._drag == 0 && rb._angularDrag == 0 && w.length2() <= maxW * maxW) continue;
            if (pending) {
                btScalar invMass = b->getInvMass();
                btVector3 dv = ToBt(rb._force * dt + rb._impulse) * invMass + ToBt(rb._acceleration * dt + rb._velocityChange);
                btVector3 dw = b->getInvInertiaTensorWorld() * ToBt(rb._torque * dt + rb._angularImpulse) +
                               ToBt(rb._angularAcceleration * dt + rb._angularVelocityChange);
                v += dv * b->getLinearFactor();
                w += dw * b->getAngularFactor();
                rb.ClearPending();
                b->activate(true);
            }
            if (rb._drag > 0) v *= 1.0f / (1.0f + rb._drag * dt);
            if (rb._angularDrag > 0) w *= 1.0f / (1.0f + rb._angularDrag * dt);
            if (w.length2() > maxW * maxW) w *= maxW / w.length();
            b->setLinearVelocity(v);
            b->setAngularVelocity(w);
        }
    }

    // Poses go back parents first, so a child body lands where it belongs after its parent moved.
    void WriteBack() {
        for (auto& a : bodies) {
            Rigidbody& rb = *a->body;
            btRigidBody* b = a->rigid();
            Transform& t = *a->transform;
            Transform* parent = t.parent();
            if (parent != a->sortedParent) orderDirty = true;
            if (rb._isKinematic) {
                if (!a->kinematicMove) continue;
                a->kinematicMove = false;
            } else if (!b->isActive()) {
                continue;
            }
            const btTransform& pose = b->getWorldTransform();
            Quaternion q = FromBt(pose.getRotation());
            Vector3 p = FromBt(pose.getOrigin()) - q * rb._centerOfMass;
            if (parent) {
                Quaternion parentRotation = parent->rotation();
                t.SetLocalPosition(parent->InverseTransformPoint(p));
                t.SetLocalRotation(Quaternion::Inverse(parentRotation) * q);
            } else {
                t.SetLocalPosition(p);
                t.SetLocalRotation(q);
            }
            t.hasChanged = false;
            if (rb._constraints != RigidbodyConstraints::None) {
                // Keep frozen axes exactly still; the solver leaves tiny residues.
                b->setLinearVelocity(b->getLinearVelocity() * b->getLinearFactor());
                b->setAngularVelocity(b->getAngularVelocity() * b->getAngularFactor());
            }
        }
    }

    void Step(float dt) {
        if (gravity != Physics::gravity()) {
            gravity = Physics::gravity();
            world.setGravity(ToBt(gravity));
            for (auto& a : bodies)
                if (a->body->_useGravity) {
                    a->rigid()->setGravity(ToBt(gravity));
                    a->rigid()->activate(true);
                }
        }
        SyncTransforms(true);
        ApplyPending(dt);
        world.stepSimulation(dt, 0, dt);
        WriteBack();
        CollectContacts();
    }

    // ---- contacts -------------------------------------------------------------------------------

    ContactPair& FindOrBegin(Collider* c0, uint32_t id0, Collider* c1, uint32_t id1, PhysicsActor* a0,
                             PhysicsActor* a1, const btManifoldPoint& pt) {
        uint64_t key = PairKey(id0, id1);
        uint32_t found = pairIndex.Find(key);
        if (found != PairIndex::kNone) return pairs[found];
        ContactPair p;
        p.refA = c0;
        p.refB = c1;
        p.a = c0;
        p.b = c1;
        p.idA = id0;
        p.idB = id1;
        p.trigger = a0->kind == ActorKind::Trigger || a1->kind == ActorKind::Trigger;
        if (!spareBuffers.empty()) {
            p.points = std::move(spareBuffers.back());
            spareBuffers.pop_back();
        } else {
            // A manifold holds at most four points: room for them all, so a recycled buffer never grows.
            p.points.reserve(4);
        }
        if (!p.trigger) {
            btVector3 at = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
            p.relative = FromBt(RiderVelocity(a1, at) - RiderVelocity(a0, at));
        }
        pairIndex.Insert(key, uint32_t(pairs.size()));
        pairs.push_back(std::move(p));
        return pairs.back();
    }

    static btVector3 RiderVelocity(PhysicsActor* a, const btVector3& at) {
        if (a && a->kind == ActorKind::Trigger && a->body && a->body->_actor) return PointVelocity(a->body->_actor, at);
        return PointVelocity(a, at);
    }

    void CollectContacts() {
        ++stamp;
        int count = dispatcher.getNumManifolds();
        for (int i = 0; i < count; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            int n = m->getNumContacts();
            if (n == 0) continue;
            PhysicsActor* a0 = ActorOf(m->getBody0());
            PhysicsActor* a1 = ActorOf(m->getBody1());
            if (!a0 || !a1) continue;
            // Triggers are actors of their own, so the kind of actor says which contacts need overlap.
            bool trigger = a0->kind == ActorKind::Trigger || a1->kind == ActorKind::Trigger;
            const float touching = trigger ? 0.0f : kContactOffset;
            uint32_t last0 = 0, last1 = 0;
            ContactPair* pair = nullptr;
            for (int k = 0; k < n; ++k) {
                const btManifoldPoint& pt = m->getContactPoint(k);
                if (pt.getDistance() > touching) continue;
                uint32_t id0 = 0, id1 = 0;
                Collider* c0 = a0->ColliderAt(pt.m_index0, id0);
                Collider* c1 = a1->ColliderAt(pt.m_index1, id1);
                if (!c0 || !c1 || c0 == c1) continue;
                if (!pair || id0 != last0 || id1 != last1) {
                    pair = &FindOrBegin(c0, id0, c1, id1, a0, a1, pt);
                    last0 = id0;
                    last1 = id1;
                }
                if (pair->state == ContactPair::Touching) {
                    pair->stamp = stamp;
                    continue;
                }
                if (pair->state != ContactPair::New) continue;
                // Only a beginning contact hands its points to the hooks.
                if (pair->stamp != stamp) {
                    pair->stamp = stamp;
                    pair->points.clear();
                }
                if (pair->idA == id0)
                    pair->points.push_back({pt.getPositionWorldOnA(), pt.getPositionWorldOnB(), pt.m_normalWorldOnB,
                                            float(pt.getDistance())});
                else
                    pair->points.push_back({pt.getPositionWorldOnB(), pt.getPositionWorldOnA(), -pt.m_normalWorldOnB,
                                            float(pt.getDistance())});
            }
        }
        for (auto& p : pairs)
            if (p.stamp != stamp && (p.state == ContactPair::New || p.state == ContactPair::Touching))
                p.state = p.state == ContactPair::New ? ContactPair::Dead : ContactPair::Ended;
    }

    void EndPairsOf(const Collider& c) {
        for (auto& p : pairs) {
            bool isA = p.idA == c._physicsId, isB = p.idB == c._physicsId;
            if (!isA && !isB) continue;
            p.removedA |= isA;
            p.removedB |= isB;
            if (p.state == ContactPair::New) p.state = ContactPair::Dead;
            if (p.state == ContactPair::Touching) p.state = ContactPair::Ended;
        }
    }

    static Vector3 CurrentVelocity(Collider* c) {
        Rigidbody* rb = c ? c->attachedRigidbody() : nullptr;
        return rb ? rb->velocity() : Vector3::zero();
    }

    // Calls `hook` on every active and enabled behaviour of the collider's object and of its body's
    // object, while the collider and the other side stay valid.
    template <class Hook>
    void SendToSide(Collider* self, const Ref<Collider>& selfRef, const Ref<Collider>& otherRef, Hook&& hook) {
        GameObject* targets[2] = {&self->gameObject(), nullptr};
        if (Rigidbody* rb = self->attachedRigidbody(); rb && &rb->gameObject() != targets[0])
            targets[1] = &rb->gameObject();
        // The caller checked both sides; only a hook can change them.
        bool checked = true;
        for (GameObject* target : targets) {
            if (!target) continue;
            Ref<GameObject> guard(target);
            const size_t n = target->components().size();
            for (size_t i = 0; i < n; ++i) {
                if (!checked) {
                    if (!guard || !CanReceive(selfRef) || !CanBeNamed(otherRef)) return;
                    checked = true;
                }
                const auto& list = guard->components();
                if (i >= list.size()) break;
                auto* behaviour = ComponentCast<Behaviour>(list[i].get());
                if (behaviour && behaviour->isActiveAndEnabled()) {
                    hook(*behaviour);
                    checked = false;
                }
            }
        }
    }

    void SendCollision(ContactPair& p, bool selfIsA, bool enter) {
        const Ref<Collider>& selfRef = selfIsA ? p.refA : p.refB;
        const Ref<Collider>& otherRef = selfIsA ? p.refB : p.refA;
        if (!CanReceive(selfRef) || !CanBeNamed(otherRef)) return;
        if ((selfIsA && p.removedA) || (!selfIsA && p.removedB)) return;
        Collider* self = selfRef.Get();
        Collider* other = otherRef.Get();
        if (p.trigger) {
            SendToSide(self, selfRef, otherRef, [&](Behaviour& b) {
                Collider* o = otherRef.Get();
                if (enter)
                    b.OnTriggerEnter(*o);
                else
                    b.OnTriggerExit(*o);
            });
            return;
        }
        Collision fresh;
        const bool outermost = !sending;
        Collision& record = outermost ? this->record : fresh;
        record.contacts.clear();
        record.collider = other;
        record.rigidbody = other->attachedRigidbody();
        record.gameObject = &other->gameObject();
        record.transform = &other->transform();
        if (enter) {
            record.relativeVelocity = selfIsA ? p.relative : -p.relative;
            record.contacts.reserve(p.points.size());
            for (const RawPoint& raw : p.points) {
                ContactPoint cp;
                cp.point = FromBt((raw.onA + raw.onB) * 0.5f);
                cp.normal = FromBt(selfIsA ? raw.normalOnB : -raw.normalOnB);
                cp.separation = raw.distance;
                cp.thisCollider = self;
                cp.otherCollider = other;
                record.contacts.push_back(cp);
            }
        } else {
            record.relativeVelocity = CurrentVelocity(other) - CurrentVelocity(self);
        }
        sending = true;
        SendToSide(self, selfRef, otherRef, [&](Behaviour& b) {
            if (enter)
                b.OnCollisionEnter(record);
            else
                b.OnCollisionExit(record);
        });
        if (outermost) sending = false;
    }

    void Dispatch() {
        const size_t n = pairs.size();
        bool anyDead = false;
        for (size_t i = 0; i < n; ++i) {
            // Hooks never add pairs, so the entry stays where it is.
            ContactPair& p = pairs[i];
            if (p.state == ContactPair::New) {
                p.state = ContactPair::Touching;
                SendCollision(pairs[i], true, true);
                SendCollision(pairs[i], false, true);
            } else if (p.state == ContactPair::Ended) {
                p.state = ContactPair::Dead;
                SendCollision(pairs[i], true, false);
                SendCollision(pairs[i], false, false);
            }
            anyDead |= pairs[i].state == ContactPair::Dead;
        }
        // Pairs that ended inside a hook end silently next time round.
        if (!anyDead) return;
        // Their point buffers serve the pairs that begin later.
        for (ContactPair& p : pairs)
            if (p.state == ContactPair::Dead && p.points.capacity() > 0) {
                p.points.clear();
                spareBuffers.push_back(std::move(p.points));
            }
        std::erase_if(pairs, [](const ContactPair& p) { return p.state == ContactPair::Dead; });
        pairIndex.Clear();
        for (size_t i = 0; i < pairs.size(); ++i) pairIndex.Insert(PairKey(pairs[i].idA, pairs[i].idB), uint32_t(i));
    }

    // ---- teardown -------------------------------------------------------------------------------

    void ReleaseAll() {
        for (Joint* j : joints) {
            DestroyConstraint(*j);
            j->_world = nullptr;
            j->_needsBuild = false;
            PhysicsSystem::Get().Orphan(*j);
        }
        joints.clear();
        for (auto& a : bodies) {
            Rigidbody& rb = *a->body;
            if (btRigidBody* b = a->rigid()) {
                rb._velocity = FromBt(b->getLinearVelocity());
                rb._angularVelocity = FromBt(b->getAngularVelocity());
            }
            rb._actor = nullptr;
            rb._world = nullptr;
            PhysicsSystem::Get().Orphan(rb);
            RemoveFromWorld(*a);
        }
        for (auto& a : others) RemoveFromWorld(*a);
        for (Collider* c : colliders) {
            c->_actor = nullptr;
            c->_world = nullptr;
            c->_dirty = false;
            PhysicsSystem::Get().Orphan(*c);
        }
        colliders.clear();
        dirtyColliders.clear();
        bodies.clear();
        others.clear();
        pairs.clear();
        pairIndex.Clear();
    }
};

// ---- PhysicsWorld ---------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Scene& scene) : _scene(scene) {
    InstallBulletHooks();
    _impl = std::make_unique<Impl>(*this);
    FrameLoop::AddSystem(&PhysicsSystem::Get());
}

// Components that outlive the world (moved to another scene) are handed to the physics system,
// which puts them into their new scene's world.
PhysicsWorld::~PhysicsWorld() { _impl->ReleaseAll(); }

PhysicsWorld& PhysicsWorld::Of(const GameObject& object) {
    Scene* scene = object.scene();
    return (scene ? *scene : SceneManager::GetActiveScene()).GetSystem<PhysicsWorld>();
}

void PhysicsWorld::Step(float dt) { _impl->Step(dt); }
void PhysicsWorld::DispatchContacts() { _impl->Dispatch(); }
void PhysicsWorld::CollectContacts() { _impl->CollectContacts(); }
void PhysicsWorld::SyncTransforms() { _impl->SyncTransforms(); }

int PhysicsWorld::bodyCount() const { return int(_impl->bodies.size()); }
int PhysicsWorld::constraintCount() const { return _impl->world.getNumConstraints(); }
int PhysicsWorld::solverRowCount() const {
    int rows = 0;
    for (int i = 0; i < _impl->world.getNumConstraints(); ++i) {
        btTypedConstraint::btConstraintInfo1 info;
        _impl->world.getConstraint(i)->getInfo1(&info);
        rows += info.m_numConstraintRows;
    }
    return rows;
}

int PhysicsWorld::contactPairCount() const {
    return int(std::count_if(_impl->pairs.begin(), _impl->pairs.end(),
                             [](const Impl::ContactPair& p) { return p.state == Impl::ContactPair::Touching; }));
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    if (body._world) return;
    auto actor = std::make_unique<PhysicsActor>();
    actor->kind = ActorKind::Body;
    actor->body = &body;
    actor->transform = &body.transform();
    body._world = this;
    body._actor = actor.get();
    _impl->bodies.push_back(std::move(actor));
    _impl->orderDirty = true;
    // Colliders at and below the body may belong to it now.
    body.gameObject().VisitTree([this](GameObject& g) {
        for (auto& c : g.components())
            if (auto* collider = dynamic_cast<Collider*>(c.get()); collider && collider->_world == this)
                _impl->MarkDirty(*collider);
    });
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    PhysicsActor* a = body._actor;
    if (body._world != this || !a) return;
    for (Joint* j : _impl->joints)
        if (j->_builtBody == &body || j->_builtConnected == &body) {
            _impl->DestroyConstraint(*j);
            j->_needsBuild = true;
        }
    if (btRigidBody* b = a->rigid()) {
        body._velocity = FromBt(b->getLinearVelocity());
        body._angularVelocity = FromBt(b->getAngularVelocity());
    }
    for (Collider* c : a->colliders) {
        c->_actor = nullptr;
        _impl->MarkDirty(*c);
    }
    a->colliders.clear();
    a->colliderIds.clear();
    for (auto& other : _impl->others)
        if (other->body == &body) {
            other->body = nullptr;
            _impl->MarkDirty(*other->colliders.front());
        }
    body._actor = nullptr;
    body._world = nullptr;
    body.ClearPending();
    _impl->DestroyActor(a);
}

void PhysicsWorld::BodySettingsChanged(Rigidbody& body) {
    if (body._actor) body._actor->settingsDirty = true;
}

void PhysicsWorld::FreezeChanged(Rigidbody& body) {
    if (body._actor && body._actor->object) _impl->ApplyFreeze(*body._actor);
}

void PhysicsWorld::AddCollider(Collider& collider) {
    if (collider._world) return;
    collider._world = this;
    collider._physicsId = _impl->nextId++;
    _impl->colliders.push_back(&collider);
    _impl->MarkDirty(collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    if (collider._world != this) return;
    _impl->Detach(collider);
    _impl->EndPairsOf(collider);
    std::erase(_impl->colliders, &collider);
    std::erase(_impl->dirtyColliders, &collider);
    collider._dirty = false;
    collider._world = nullptr;
}

void PhysicsWorld::ColliderChanged(Collider& collider) {
    if (collider._world == this) _impl->MarkDirty(collider);
}

void PhysicsWorld::MaterialChanged(Collider& collider) {
    if (collider._world == this && collider._actor) _impl->ApplyMaterial(*collider._actor);
}

void PhysicsWorld::FilterChanged(Collider& collider) {
    if (collider._world == this && collider._actor) collider._actor->settingsDirty = true;
}

void PhysicsWorld::AddJoint(Joint& joint) {
    if (joint._world) return;
    joint._world = this;
    joint._needsBuild = true;
    _impl->joints.push_back(&joint);
}

void PhysicsWorld::RemoveJoint(Joint& joint) {
    if (joint._world != this) return;
    _impl->DestroyConstraint(joint);
    std::erase(_impl->joints, &joint);
    joint._world = nullptr;
    joint._needsBuild = false;
}

void PhysicsWorld::JointChanged(Joint& joint, bool rebuild) {
    if (joint._world != this) return;
    if (rebuild)
        joint._needsBuild = true;
    else
        joint._needsSettings = true;
}

// ---- queries --------------------------------------------------------------------------------------

namespace {

constexpr float kLongestRay = 1e6f;

struct RayCollector : btCollisionWorld::RayResultCallback {
    RayCollector(btVector3 from_, btVector3 to_, int mask_, QueryTriggerInteraction triggers_, bool all_)
        : from(from_), to(to_), mask(mask_), triggers(triggers_), all(all_) {}

    // The broadphase groups say which actors meet each other; queries filter by their own mask.
    bool needsCollision(btBroadphaseProxy*) const override { return true; }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        PhysicsActor* actor = ActorOf(r.m_collisionObject);
        if (!actor) return m_closestHitFraction;
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = actor->ColliderFor(child);
        if (!c || !Physics::QueryAccepts(*c, mask, triggers)) return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                              : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        RaycastHit hit;
        hit.point = FromBt(from.lerp(to, r.m_hitFraction));
        hit.normal = FromBt(normal.normalized());
        hit.distance = float((to - from).length() * r.m_hitFraction);
        hit.collider = c;
        if (all) {
            auto it = std::find_if(hits.begin(), hits.end(), [c](const RaycastHit& h) { return h.collider == c; });
            if (it == hits.end())
                hits.push_back(hit);
            else if (hit.distance < it->distance)
                *it = hit;
            m_collisionObject = r.m_collisionObject;
            return m_closestHitFraction;
        }
        m_collisionObject = r.m_collisionObject;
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
        if (cp.getDistance() > 0) return 0;
        bool firstIsQuery = w0->getCollisionObject() == query;
        const btCollisionObjectWrapper* hit = firstIsQuery ? w1 : w0;
        int index = firstIsQuery ? index1 : index0;
        auto* c = static_cast<Collider*>(hit->getCollisionShape()->getUserPointer());
        if (!c)
            if (PhysicsActor* actor = ActorOf(hit->getCollisionObject())) c = actor->ColliderFor(index);
        if (!c || !Physics::QueryAccepts(*c, mask, triggers)) return 0;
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
    if (dir == Vector3::zero() || !(maxDistance > 0)) return false;
    SyncTransforms();
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * std::min(maxDistance, kLongestRay));
    RayCollector collector(from, to, layerMask, triggers, false);
    _impl->world.rayTest(from, to, collector);
    if (collector.hits.empty()) return false;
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
    hits.insert(hits.end(), collector.hits.begin(), collector.hits.end());
}

namespace {
void Overlap(PhysicsWorld::Impl& impl, btCollisionShape& shape, const btTransform& pose, int layerMask,
             QueryTriggerInteraction triggers, std::vector<Collider*>& out) {
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(pose);
    OverlapCollector collector(&query, layerMask, triggers, out);
    impl.world.contactTest(&query, collector);
}
}  // namespace

void PhysicsWorld::OverlapSphere(Vector3 center, float radius, int layerMask, QueryTriggerInteraction triggers,
                                 std::vector<Collider*>& out) {
    if (!(radius >= 0)) return;
    SyncTransforms();
    btSphereShape shape(std::max(radius, 1e-4f));
    Overlap(*_impl, shape, ToBt(center, Quaternion::identity()), layerMask, triggers, out);
}

void PhysicsWorld::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, int layerMask,
                              QueryTriggerInteraction triggers, std::vector<Collider*>& out) {
    SyncTransforms();
    btVector3 half(std::abs(halfExtents.x), std::abs(halfExtents.y), std::abs(halfExtents.z));
    auto shape = MakeBoxShape(half);
    Overlap(*_impl, *shape, ToBt(center, orientation.normalized()), layerMask, triggers, out);
}

}  // namespace engine
