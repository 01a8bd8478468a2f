// Contacts and triggers: the pairs of colliders that touch, read from Bullet's manifolds after each
// step and kept in the order they began, and their hooks (OnCollisionEnter/Exit, OnTriggerEnter/
// Exit) sent to both sides while each side is still in play.

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

namespace engine::detail {

namespace {

// Solid contacts count from this separation on, as the solver already acts on them; triggers need
// a real overlap.
constexpr float kContactOffset = 0.01f;

// A pair's points: a manifold holds at most four, and a pair can gather those of more than one.
constexpr size_t kPointsPerPair = 8;
// Touching pairs per collider: a duel's fighters lying on the arena and on each other make about
// one and a half. The storage is made ready for kPairsPerCollider and grown, with room for half as
// many again, only when colliders join beyond that, so that contacts coming and going in play find
// storage made while the scene loaded.
constexpr size_t kPairsPerCollider = 2;

// Velocity of a body actor at a world point, as it was before the solver.
btVector3 PointVelocity(const PhysicsActor* actor, const btVector3& point) {
    btRigidBody* body = actor ? actor->rigid() : nullptr;
    if (!body) return {0, 0, 0};
    return actor->solveLinear + actor->solveAngular.cross(point - body->getCenterOfMassPosition());
}

bool DestroyRequested(const Collider& c) {
    if (c.IsDestroyRequested()) return true;
    for (const GameObject* g = &c.gameObject(); g; g = g->parent())
        if (g->IsDestroyRequested()) return true;
    return false;
}
// The side that receives hooks must still be in play; the other side only has to exist.
bool CanReceive(const Ref<Collider>& c) {
    return c && c->isActiveAndEnabled() && !DestroyRequested(*c);
}
bool CanBeNamed(const Ref<Collider>& c) {
    return c && !DestroyRequested(*c);
}

}  // namespace

void EngineDynamicsWorld::solveConstraints(btContactSolverInfo& info) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (PhysicsActor* actor = ActorOf(body)) {
            actor->solveLinear = body->getLinearVelocity();
            actor->solveAngular = body->getAngularVelocity();
        }
    }
    btDiscreteDynamicsWorld::solveConstraints(info);
}

PhysicsWorldImpl::ContactPair& PhysicsWorldImpl::FindOrBegin(Collider* c0, uint32_t id0, Collider* c1,
                                                             uint32_t id1, PhysicsActor* a0, PhysicsActor* a1,
                                                             const btManifoldPoint& pt) {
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
        p.points.reserve(kPointsPerPair);
    }
    if (!p.trigger) {
        btVector3 at = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
        p.relative = FromBt(RiderVelocity(a1, at) - RiderVelocity(a0, at));
    }
    pairIndex.Insert(key, uint32_t(pairs.size()));
    pairs.push_back(std::move(p));
    return pairs.back();
}

btVector3 PhysicsWorldImpl::RiderVelocity(PhysicsActor* a, const btVector3& at) {
    if (a && a->kind == ActorKind::Trigger && a->body && a->body->_actor)
        return PointVelocity(a->body->_actor, at);
    return PointVelocity(a, at);
}

void PhysicsWorldImpl::ReserveContacts() {
    // The record handed to the contact hooks lists a pair's points.
    if (record.contacts.capacity() < kPointsPerPair) record.contacts.reserve(kPointsPerPair);
    if (pairs.capacity() >= colliders.size() * kPairsPerCollider) return;
    const size_t room = std::max(colliders.size() * kPairsPerCollider * 3 / 2, pairs.size());
    // Moved one by one: a pair's move is not noexcept (nor are its Refs' copies), so the vector
    // itself would copy them, and the copies' point buffers would lose their room.
    std::vector<ContactPair> moved;
    moved.reserve(room);
    for (ContactPair& p : pairs) moved.push_back(std::move(p));
    pairs.swap(moved);
    pairIndex.Reserve(room);
    spareBuffers.reserve(room);
    while (pairs.size() + spareBuffers.size() < room) {
        spareBuffers.emplace_back();
        spareBuffers.back().reserve(kPointsPerPair);
    }
}

void PhysicsWorldImpl::CollectContacts() {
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
                pair->points.push_back({pt.getPositionWorldOnA(), pt.getPositionWorldOnB(),
                                        pt.m_normalWorldOnB, float(pt.getDistance())});
            else
                pair->points.push_back({pt.getPositionWorldOnB(), pt.getPositionWorldOnA(),
                                        -pt.m_normalWorldOnB, float(pt.getDistance())});
        }
    }
    for (auto& p : pairs)
        if (p.stamp != stamp && (p.state == ContactPair::New || p.state == ContactPair::Touching))
            p.state = p.state == ContactPair::New ? ContactPair::Dead : ContactPair::Ended;
}

void PhysicsWorldImpl::EndPairsOf(const Collider& c) {
    for (auto& p : pairs) {
        bool isA = p.idA == c._physicsId, isB = p.idB == c._physicsId;
        if (!isA && !isB) continue;
        p.removedA |= isA;
        p.removedB |= isB;
        if (p.state == ContactPair::New) p.state = ContactPair::Dead;
        if (p.state == ContactPair::Touching) p.state = ContactPair::Ended;
    }
}

Vector3 PhysicsWorldImpl::CurrentVelocity(Collider* c) {
    Rigidbody* rb = c ? c->attachedRigidbody() : nullptr;
    return rb ? rb->velocity() : Vector3::zero();
}

template <class Hook>
void PhysicsWorldImpl::SendToSide(Collider* self, const Ref<Collider>& selfRef, const Ref<Collider>& otherRef,
                                  Hook&& hook) {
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

void PhysicsWorldImpl::SendCollision(ContactPair& p, bool selfIsA, bool enter) {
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

void PhysicsWorldImpl::Dispatch() {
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
    for (size_t i = 0; i < pairs.size(); ++i)
        pairIndex.Insert(PairKey(pairs[i].idA, pairs[i].idB), uint32_t(i));
}

}  // namespace engine::detail
