// One fixed step: transforms the game moved go to their actors, collected forces and moves go to the
// bodies, Bullet steps, and the poses it computed go back to the transforms, parents first.

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereSweep.h"

namespace engine::detail {

namespace {

bool SameScale(Vector3 a, Vector3 b) {
    return std::abs(a.x - b.x) < 1e-6f && std::abs(a.y - b.y) < 1e-6f && std::abs(a.z - b.z) < 1e-6f;
}

}  // namespace

// Bullet would sweep every fast body twice a step: here, before the solver, for contacts it might
// make (with the velocity the solver has not yet changed), and again as the motion is integrated.
// The second sweep alone keeps a fast limb out of what it would pass through; the first one cost as
// much again. Only the hit fractions it would reset are reset.
void EngineDynamicsWorld::createPredictiveContacts(btScalar) {
    releasePredictiveContacts();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) m_nonStaticRigidBodies[i]->setHitFraction(1);
}

namespace {

// What a fast body's sweep meets, as Bullet's own sweep would: not itself, nothing its layers or
// the pair filter keep apart, nothing without a contact response, and only what it approaches by
// more than the sinking Bullet allows; the first such touch of all.
struct SweepCandidates final : btBroadphaseRayCallback {
    btCollisionObject* me;
    btOverlappingPairCache* pairs;
    btDispatcher* dispatcher;
    btVector3 from, to;
    btScalar radius, allowed;
    btScalar closest = 1;

    SweepCandidates(btCollisionObject* body, btOverlappingPairCache* pairCache, btDispatcher* d,
                    const btVector3& a, const btVector3& b, btScalar r, btScalar allowedPenetration)
        : me(body), pairs(pairCache), dispatcher(d), from(a), to(b), radius(r), allowed(allowedPenetration) {
        const btVector3 way = b - a;
        const btVector3 direction = way.fuzzyZero() ? btVector3(0, 0, 0) : way.normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = direction[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[i];
            m_signs[unsigned(i)] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = direction.dot(way);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (closest == 0) return false;
        auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
        const btBroadphaseProxy* mine = me->getBroadphaseHandle();
        if (other == me || !other->hasContactResponse()) return true;
        if (!(proxy->m_collisionFilterGroup & mine->m_collisionFilterMask) ||
            !(mine->m_collisionFilterGroup & proxy->m_collisionFilterMask))
            return true;
        if (pairs->getOverlapFilterCallback() &&
            !pairs->needsBroadphaseCollision(const_cast<btBroadphaseProxy*>(proxy),
                                             const_cast<btBroadphaseProxy*>(mine)))
            return true;
        if (!dispatcher->needsCollision(me, other)) return true;
        SweepHit hit;
        bool handled = false;
        if (SweepSphere(*other, from, to, radius, allowed - kSweepTolerance, hit, handled)) {
            if (hit.fraction < closest && hit.normal.dot(to - from) < -allowed) closest = hit.fraction;
        } else if (!handled) {
            General(*other);
        }
        return true;
    }

    // Bullet's own convex cast, for shapes the direct test does not know.
    void General(btCollisionObject& other) {
        struct Result final : btCollisionWorld::ClosestConvexResultCallback {
            btScalar allowed;
            Result(const btVector3& a, const btVector3& b, btScalar allowedPenetration)
                : ClosestConvexResultCallback(a, b), allowed(allowedPenetration) {}
            btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool inWorld) override {
                if (r.m_hitNormalLocal.dot(m_convexToWorld - m_convexFromWorld) >= -allowed) return 1;
                return ClosestConvexResultCallback::addSingleResult(r, inWorld);
            }
        } result(from, to, allowed);
        result.m_closestHitFraction = closest;
        btSphereShape ball(radius);
        const btTransform a(me->getWorldTransform().getBasis(), from),
            b(me->getWorldTransform().getBasis(), to);
        btCollisionWorld::objectQuerySingle(&ball, a, b, &other, other.getCollisionShape(),
                                            other.getWorldTransform(), result, allowed);
        closest = std::min(closest, result.m_closestHitFraction);
    }

    // Bullet's cast stops within this of the surface, which the direct test matches.
    static constexpr btScalar kSweepTolerance = btScalar(0.001);
};

}  // namespace

btScalar EngineDynamicsWorld::FreeFraction(btRigidBody& body, const btVector3& to) {
    const btVector3 from = body.getWorldTransform().getOrigin();
    const btScalar radius = body.getCcdSweptSphereRadius();
    SweepCandidates sweep(&body, m_broadphasePairCache->getOverlappingPairCache(), getDispatcher(), from, to,
                          radius, getDispatchInfo().m_allowedCcdPenetration);
    m_broadphasePairCache->rayTest(from, to, sweep, btVector3(-radius, -radius, -radius),
                                   btVector3(radius, radius, radius));
    return sweep.closest;
}

// As Bullet integrates, a fast body stopped where its sweep first touches.
void EngineDynamicsWorld::integrateTransforms(btScalar timeStep) {
    btTransform predicted;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        body->setHitFraction(1);
        if (!body->isActive() || body->isStaticOrKinematicObject()) continue;
        body->predictIntegratedTransform(timeStep, predicted);
        const btScalar motion2 = (predicted.getOrigin() - body->getWorldTransform().getOrigin()).length2();
        if (getDispatchInfo().m_useContinuous && body->getCcdSquareMotionThreshold() &&
            body->getCcdSquareMotionThreshold() < motion2 && body->getCollisionShape()->isConvex()) {
            const btScalar fraction = FreeFraction(*body, predicted.getOrigin());
            if (fraction < 1) {
                body->setHitFraction(fraction);
                body->predictIntegratedTransform(timeStep * fraction, predicted);
                body->setHitFraction(0);
                body->proceedToTransform(predicted);
                continue;
            }
        }
        body->proceedToTransform(predicted);
    }
}

// `stepFollows`: the step about to run updates the bounds of every awake object itself, so
// the broadphase is not moved twice.
void PhysicsWorldImpl::Teleport(PhysicsActor& a, const btTransform& pose, bool stepFollows) {
    a.object->setWorldTransform(pose);
    a.object->setInterpolationWorldTransform(pose);
    if (btRigidBody* b = a.rigid()) {
        b->setInterpolationLinearVelocity(b->getLinearVelocity());
        b->setInterpolationAngularVelocity(b->getAngularVelocity());
    }
    a.object->activate(true);
    if (a.inWorld && !(stepFollows && a.object->isActive())) world.updateSingleAabb(a.object.get());
}

void PhysicsWorldImpl::SyncTransforms(bool stepFollows) {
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

void PhysicsWorldImpl::ApplyPending(float dt) {
    for (auto& a : bodies) {
        Rigidbody& rb = *a->body;
        btRigidBody* b = a->rigid();
        if (rb._isKinematic) {
            if (rb._hasMovePosition || rb._hasMoveRotation) {
                btTransform target = b->getWorldTransform();
                Quaternion q =
                    rb._hasMoveRotation ? rb._moveRotation.normalized() : FromBt(target.getRotation());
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
            btVector3 dv = ToBt(rb._force * dt + rb._impulse) * invMass +
                           ToBt(rb._acceleration * dt + rb._velocityChange);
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
void PhysicsWorldImpl::WriteBack() {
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
            t.SetLocalPositionAndRotation(parent->InverseTransformPoint(p),
                                          Quaternion::Inverse(parentRotation) * q);
        } else {
            t.SetLocalPositionAndRotation(p, q);
        }
        t.hasChanged = false;
        if (rb._constraints != RigidbodyConstraints::None) {
            // Keep frozen axes exactly still; the solver leaves tiny residues.
            b->setLinearVelocity(b->getLinearVelocity() * b->getLinearFactor());
            b->setAngularVelocity(b->getAngularVelocity() * b->getAngularFactor());
        }
    }
}

void PhysicsWorldImpl::Step(float dt) {
    if (gravity != PhysicsSettings::gravity()) {
        gravity = PhysicsSettings::gravity();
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

}  // namespace engine::detail
