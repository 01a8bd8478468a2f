// Components to actors and actors to Bullet objects: which actor a collider joins (its body's, or
// one of its own as a static or trigger), the body's shape and inertia built from its colliders,
// its settings (mass, kinematic, gravity, freeze, material), and the flush that brings it all up to
// date before a step or query.

#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

namespace engine::detail {

// Bullet puts a body's origin at its centre of mass, so the frame is the transform moved by the
// rotated centre. An unrotated body at (1,0,0) with centre (0,2,0) gets its frame at (1,2,0).
btTransform BodyFrame(const Rigidbody& rb) {
    const Transform& t = rb.transform();
    Quaternion q = t.rotation();
    return ToBt(t.position() + q * rb.centerOfMass(), q);
}

btTransform ColliderPose(const Collider& c) {
    const Transform& t = c.transform();
    return ToBt(t.TransformPoint(c.center()), t.rotation());
}

// Drops the sign, so a mirrored object gets shapes of the same positive size.
Vector3 AbsScale(const Transform& t) {
    Vector3 s = t.lossyScale();
    return {std::abs(s.x), std::abs(s.y), std::abs(s.z)};
}

// Bullet multiplies the push on each axis by this: 0 holds it, 1 leaves it free. Freezing z alone
// gives (1,1,0).
btVector3 FreezeFactor(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y,
                       RigidbodyConstraints z) {
    return {HasAll(c, x) ? 0.0f : 1.0f, HasAll(c, y) ? 0.0f : 1.0f, HasAll(c, z) ? 0.0f : 1.0f};
}

// The nearest body wins, from the collider's own object upwards. A body not registered in this
// world is passed over and the search goes on to the parent; null means the collider has no body.
Rigidbody* PhysicsWorldImpl::FindBody(const Collider& c) const {
    for (const GameObject* g = &c.gameObject(); g; g = g->parent())
        if (Rigidbody* rb = g->GetComponent<Rigidbody>(); rb && rb->_world == &owner && rb->_actor) return rb;
    return nullptr;
}

// The flag keeps a collider in the list once, however often it changes before the next Flush.
void PhysicsWorldImpl::MarkDirty(Collider& c) {
    if (c._dirty) return;
    c._dirty = true;
    dirtyColliders.push_back(&c);
}

// The list owns the actor, so the pointer is dead after the erase. Callers clear the collider's or
// body's pointer to it first, and the Bullet object leaves the world before it is freed.
void PhysicsWorldImpl::DestroyActor(PhysicsActor* a) {
    RemoveFromWorld(*a);
    auto& list = a->kind == ActorKind::Body ? bodies : others;
    auto it = std::find_if(list.begin(), list.end(), [a](const auto& p) { return p.get() == a; });
    if (a->kind == ActorKind::Body) orderDirty = true;
    if (it != list.end()) list.erase(it);
}

// A body lives on without the collider and only needs a new shape; a static or trigger actor
// exists for this one collider and goes with it.
void PhysicsWorldImpl::Detach(Collider& c) {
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

// Being a trigger outranks having a body: of three colliders under one body, one a trigger, two
// join the body's shape and the third gets an actor of its own.
void PhysicsWorldImpl::Attach(Collider& c) {
    Rigidbody* rb = FindBody(c);
    ActorKind want = c._isTrigger ? ActorKind::Trigger : (rb ? ActorKind::Body : ActorKind::Static);
    if (PhysicsActor* current = c._actor) {
        // A collider staying with its body only asks for a new shape. In the other cases it is
        // detached and attached afresh, even if its kind is unchanged.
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
    // A trigger remembers its body, so that BuildStandalone can treat it as moving and RemoveBody
    // can find it.
    actor->body = want == ActorKind::Trigger ? rb : nullptr;
    actor->AddCollider(&c, c._physicsId);
    actor->transform = &c.transform();
    c._actor = actor.get();
    others.push_back(std::move(actor));
}

// ChildShapesMayTouch reads this pointer to apply the layer matrix and ignored pairs to single
// children of a compound.
void PhysicsWorldImpl::TagShape(btCollisionShape& shape, Collider& c) {
    shape.setUserPointer(&c);
}

// Bullet holds one friction and one restitution per object, so the first collider's material
// stands for the whole body.
void PhysicsWorldImpl::ApplyMaterial(PhysicsActor& a) {
    if (!a.object) return;
    if (a.colliders.empty()) {
        a.object->setFriction(0.6f);
        a.object->setRestitution(0);
        return;
    }
    a.object->setFriction(a.colliders.front()->friction());
    a.object->setRestitution(a.colliders.front()->bounciness());
}

// Needs the Bullet body, its shape and the unit inertia in place, so BuildBody stores them before
// calling this.
void PhysicsWorldImpl::ApplyBodySettings(PhysicsActor& a) {
    btRigidBody* body = a.rigid();
    Rigidbody& rb = *a.body;
    int flags = body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (rb._isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    // Written before the mass, because setMassProps itself sets the static flag for mass 0 and
    // clears it for a positive mass; writing these older flags afterwards would undo that.
    body->setCollisionFlags(flags);
    if (rb._isKinematic) {
        body->setMassProps(0, btVector3(0, 0, 0));
    } else {
        // The floor keeps a dynamic body from reaching mass 0, which Bullet takes as immovable.
        // Inertia grows in step with mass: 0.4 for a mass of 1 becomes 2 for a mass of 5.
        btScalar mass = std::max(rb._mass, 1e-6f);
        body->setMassProps(mass, a.unitInertia * mass);
    }
    body->updateInertiaTensor();
    int bodyFlags = body->getFlags();
    if (rb._useGravity) {
        body->setFlags(bodyFlags & ~BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(world.getGravity());
    } else {
        // Without the flag Bullet would give the body the world's gravity again whenever it is
        // added to the world.
        body->setFlags(bodyFlags | BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(btVector3(0, 0, 0));
    }
    body->setDamping(0, 0);
    if (rb._isKinematic || !rb._sleepingAllowed) {
        body->forceActivationState(DISABLE_DEACTIVATION);
    } else if (body->getActivationState() == DISABLE_DEACTIVATION) {
        // The state has to be forced, since setActivationState leaves DISABLE_DEACTIVATION as it
        // is.
        body->forceActivationState(ACTIVE_TAG);
    }
    // A sleeping body must wake to feel its new settings.
    body->activate(true);
    ApplyFreeze(a);
    if (rb._continuous) {
        btVector3 lo, hi;
        a.shape->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 half = (hi - lo) * 0.5f;
        // Half extents of (0.5, 1, 0.25) give 0.25: sweeping starts when a step moves the body
        // more than 0.125, with a sphere of radius 0.2. The floor keeps the threshold above 0 for
        // very flat shapes, as 0 turns sweeping off.
        btScalar smallest = std::max(btScalar(0.01), std::min(half.x(), std::min(half.y(), half.z())));
        body->setCcdMotionThreshold(smallest * 0.5f);
        body->setCcdSweptSphereRadius(smallest * 0.8f);
    } else {
        body->setCcdMotionThreshold(0);
    }
    ApplyMaterial(a);
}

// Also called alone by FreezeChanged, so a freeze takes hold without re-adding the body.
void PhysicsWorldImpl::ApplyFreeze(PhysicsActor& a) {
    btRigidBody* body = a.rigid();
    if (!body) return;
    RigidbodyConstraints c = a.body->_constraints;
    btVector3 linear =
        FreezeFactor(c, RigidbodyConstraints::FreezePositionX, RigidbodyConstraints::FreezePositionY,
                     RigidbodyConstraints::FreezePositionZ);
    btVector3 angular =
        FreezeFactor(c, RigidbodyConstraints::FreezeRotationX, RigidbodyConstraints::FreezeRotationY,
                     RigidbodyConstraints::FreezeRotationZ);
    body->setLinearFactor(linear);
    body->setAngularFactor(angular);
    // A body that may turn about one axis alone feels no gyroscopic torque (the axis is one of its
    // principal axes, as the shapes stand in the plane), so Bullet's implicit gyroscopic step would
    // only cost time and add rounding.
    const int turningAxes = (angular.x() != 0) + (angular.y() != 0) + (angular.z() != 0);
    if (turningAxes <= 1)
        body->setFlags(body->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    else
        body->setFlags(body->getFlags() | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    // The factors hold back only new pushes; speed already present on a frozen axis would carry
    // on, so it is wiped here.
    body->setLinearVelocity(body->getLinearVelocity() * linear);
    body->setAngularVelocity(body->getAngularVelocity() * angular);
    // Called for every change of mass, kinematic state or freeze.
    BodyMotionChanged(*a.body);
}

// The body's solid colliders as one shape in the body's frame, and its inertia for a mass of 1
// (mass shared by volume, parallel axes about the centre of mass).
PhysicsWorldImpl::BuiltShape PhysicsWorldImpl::BuildBodyShape(PhysicsActor& a) {
    Rigidbody& rb = *a.body;
    BuiltShape out;
    // A body without solid colliders still needs some shape in Bullet; the empty one touches
    // nothing.
    if (a.colliders.empty()) {
        out.shape = std::make_unique<btEmptyShape>();
        return out;
    }
    Collider& first = *a.colliders.front();
    // One collider can serve as the body's shape itself only if its frame is the body's frame:
    // same object, no offset and the centre of mass at the origin. Any offset needs the compound.
    bool direct = a.colliders.size() == 1 && &first.gameObject() == &rb.gameObject() &&
                  first.center() == Vector3::zero() && rb.centerOfMass() == Vector3::zero();
    if (direct) {
        out.shape = first.CreateShape(AbsScale(first.transform()));
        TagShape(*out.shape, first);
        out.shape->calculateLocalInertia(1, out.unitInertia);
        return out;
    }
    btTransform inverseFrame = BodyFrame(rb).inverse();
    // More than four children get Bullet's bounding box tree; fewer are simply tested in turn.
    auto compound = std::make_unique<btCompoundShape>(a.colliders.size() > 4);
    std::vector<float> volumes;
    float total = 0;
    for (Collider* c : a.colliders) {
        Vector3 scale = AbsScale(c->transform());
        auto child = c->CreateShape(scale);
        TagShape(*child, *c);
        // Taking the world pose through the inverse frame gives the pose relative to the centre of
        // mass: a collider at (1,3,0) and a frame at (1,2,0) give (0,1,0).
        compound->addChildShape(inverseFrame * ColliderPose(*c), child.get());
        float v = std::max(c->Volume(scale), 0.0f);
        volumes.push_back(v);
        total += v;
        // The compound does not own its children, so they are handed back with it and must live as
        // long as it does.
        out.children.push_back(std::move(child));
    }
    btVector3 inertia(0, 0, 0);
    for (size_t i = 0; i < out.children.size(); ++i) {
        // Volumes 3 and 1 give shares 0.75 and 0.25. If no collider has volume, the mass is split
        // evenly, which avoids dividing by zero.
        float share = total > 0 ? volumes[i] / total : 1.0f / float(out.children.size());
        btVector3 local;
        out.children[i]->calculateLocalInertia(share, local);
        const btTransform& pose = compound->getChildTransform(int(i));
        const btMatrix3x3& r = pose.getBasis();
        btVector3 d = pose.getOrigin();
        for (int k = 0; k < 3; ++k) {
            btScalar rotated = 0;
            // Diagonal of the child's inertia turned into the body's axes; Bullet takes local
            // inertia as three numbers, so the rest is not computed.
            for (int j = 0; j < 3; ++j) rotated += r[k][j] * r[k][j] * local[j];
            // The second term is the parallel axis part: a share of 0.25 at (0,2,0) adds 1 about x
            // and z and nothing about y.
            inertia[k] += rotated + share * (d.length2() - d[k] * d[k]);
        }
    }
    out.unitInertia = inertia;
    out.shape = std::move(compound);
    return out;
}

// The Bullet body is made once and later only changes shape, so its velocity and the constraints
// pointing at it survive a rebuild.
void PhysicsWorldImpl::BuildBody(PhysicsActor& a) {
    Rigidbody& rb = *a.body;
    BuiltShape built = BuildBodyShape(a);
    btTransform frame = BodyFrame(rb);
    if (!a.object) {
        // The mass of 1 is provisional, as ApplyBodySettings sets the real one. There is no motion
        // state, so poses are written by hand.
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
        // The component's velocity, kept there while no Bullet body existed, is passed on. It
        // follows the settings because they set the factors, which zero it on frozen axes.
        b->setLinearVelocity(ToBt(rb._velocity) * b->getLinearFactor());
        b->setAngularVelocity(ToBt(rb._angularVelocity) * b->getAngularFactor());
    } else {
        // Out of the world during the swap, as pairs kept by Bullet may rest on the old shape.
        RemoveFromWorld(a);
        btRigidBody* b = a.rigid();
        // Bullet gets the new shape before the assignment below frees the old one.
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

// Builds the object of a static or trigger, which has exactly one collider. A rebuild keeps the
// object and replaces its shape, pose and flags.
void PhysicsWorldImpl::BuildStandalone(PhysicsActor& a) {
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
    // Overlaps are still found for a trigger, but the solver does not push anything away from it.
    if (a.kind == ActorKind::Trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (a.movedStatic || (a.kind == ActorKind::Trigger && a.body))
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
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

// Runs in order of need: colliders find their actors, actors get their Bullet objects, and joints
// come last because constraints link finished bodies.
void PhysicsWorldImpl::Flush() {
    bool review = !dirtyColliders.empty();
    if (matrixVersion != PhysicsSettings::matrixVersion()) {
        matrixVersion = PhysicsSettings::matrixVersion();
        RefreshMasks();
        // Marking every actor has the loops below add each one again, so pairs made under the old
        // matrix are filtered anew.
        for (auto& a : bodies) a->settingsDirty = true;
        for (auto& a : others) a->settingsDirty = true;
    }
    // Going by index keeps the loop valid if the list grows meanwhile, and late entries are
    // handled too. The flag is cleared before attaching, so a collider can be queued again.
    for (size_t i = 0; i < dirtyColliders.size(); ++i) {
        Collider* c = dirtyColliders[i];
        c->_dirty = false;
        if (c->_world == &owner) Attach(*c);
    }
    dirtyColliders.clear();
    ReserveContacts();
    // Must look before the loops below clear these flags, and the filter must be chosen before
    // actors are added again.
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
            // The built constraint is stale if its connected body has gone or been exchanged, or
            // if it was built without one and has one now.
            bool lost = j->_builtConnected ? j->_connectedBody.Get() != j->_builtConnected
                                           : (j->_connectedBody.Get() != nullptr);
            if (lost || j->_needsBuild) {
                DestroyConstraint(*j);
                // Lets the check after this block rebuild the joint in the same pass.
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

// Puts bodies with fewer ancestors first, so a parent's body comes before those below it.
// Ancestors without a body count too: a grandchild of a root has depth 2.
void PhysicsWorldImpl::SortBodies() {
    for (auto& a : bodies) {
        Transform& t = *a->transform;
        a->sortedParent = t.parent();
        a->depth = 0;
        for (Transform* p = a->sortedParent; p; p = p->parent()) ++a->depth;
    }
    // Stable and in place (std::stable_sort takes a buffer from the heap): the list is nearly in
    // order already, a body having joined or moved, so each one finds its place in a step or two.
    for (auto it = bodies.begin(); it != bodies.end(); ++it) {
        // Searching past equal depths keeps their order. With 0, 1, 2 sorted and another 1 next,
        // the place found is that of the 2, and the rotation gives 0, 1, 1, 2.
        auto at = std::upper_bound(bodies.begin(), it, (*it)->depth,
                                   [](int depth, const auto& x) { return depth < x->depth; });
        std::rotate(at, it, std::next(it));
    }
    orderDirty = false;
}

}  // namespace engine::detail
