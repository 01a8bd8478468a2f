#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsHost.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

// The public face of the physics world: the components register here and the world's work is
// forwarded to detail::PhysicsWorldImpl, whose header lists the files that do it.

namespace engine {

using detail::ActorKind;
using detail::PhysicsActor;

namespace {

// Bullet combines materials by product; the arena is authored for the average of the two.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    // Frictions of 0.2 and 0.6 give 0.4 here, where a product would give 0.12.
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
    return !ca || !cb || PhysicsSettings::CanCollide(*ca, *cb);
}

// The callbacks are globals of the Bullet library, not settings of one world, so they are
// installed once per process and hold for all worlds in it.
void InstallBulletHooks() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
    gCompoundChildShapePairCallback = &ChildShapesMayTouch;
    gCompoundCompoundChildShapePairCallback = &ChildShapesMayTouch;
}

// Bullet's pools of contact manifolds and pair algorithms are made, and every page of them touched,
// with each world, one per scene; at its default of 4096 each that is about 4 MB a scene, for a
// duel that keeps a few dozen. Past the pool, Bullet takes from the heap.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}

}  // namespace

namespace detail {

PhysicsWorldImpl::PhysicsWorldImpl(PhysicsWorld& owner_)
    : owner(owner_),
      config(PoolSizes()),
      dispatcher(&config),
      broadphase(MakeBroadphase(kInitialBroadphaseCapacity)),
      broadphaseCapacity(kInitialBroadphaseCapacity),
      world(&dispatcher, broadphase.get(), &solver, &config) {
    world.getPairCache()->setOverlapFilterCallback(&filter);
    againstBox.general = boxAgainst.general =
        config.getCollisionAlgorithmCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE);
    boxAgainst.m_swapped = true;
    for (int shape : {CAPSULE_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE}) {
        dispatcher.registerCollisionCreateFunc(shape, BOX_SHAPE_PROXYTYPE, &againstBox);
        dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, shape, &boxAgainst);
    }
    world.setForceUpdateAllAabbs(false);
    // Push overlapping shapes apart without adding velocity, however shallow the overlap, so a
    // body at rest does not creep away from what it rests on.
    world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
    // Fewer solver passes than Bullet's ten, the largest share of a step (joints ask for their own).
    world.getSolverInfo().m_numIterations = kContactSolverIterations;
    gravity = PhysicsSettings::gravity();
    world.setGravity(ToBt(gravity));
    matrixVersion = PhysicsSettings::matrixVersion();
}

void PhysicsWorldImpl::ReleaseAll() {
    for (Joint* j : joints) {
        DestroyConstraint(*j);
        j->_world = nullptr;
        j->_needsBuild = false;
        PhysicsHost::Get().Orphan(*j);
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
        PhysicsHost::Get().Orphan(rb);
        RemoveFromWorld(*a);
    }
    for (auto& a : others) RemoveFromWorld(*a);
    for (Collider* c : colliders) {
        c->_actor = nullptr;
        c->_world = nullptr;
        c->_dirty = false;
        PhysicsHost::Get().Orphan(*c);
    }
    colliders.clear();
    dirtyColliders.clear();
    bodies.clear();
    others.clear();
    pairs.clear();
    pairIndex.Clear();
}

}  // namespace detail

PhysicsWorld::PhysicsWorld(Scene& scene) : _scene(scene) {
    InstallBulletHooks();
    _impl = std::make_unique<detail::PhysicsWorldImpl>(*this);
    PhysicsHost::Get().Join();
}

// Components that outlive the world (moved to another scene) are handed to the physics system (the
// host), which puts them into their new scene's world.
PhysicsWorld::~PhysicsWorld() {
    _impl->ReleaseAll();
}

PhysicsWorld& PhysicsWorld::Of(const GameObject& object) {
    Scene* scene = object.scene();
    // An object that is in no scene uses the world of the active scene.
    return (scene ? *scene : SceneManager::GetActiveScene()).GetSystem<PhysicsWorld>();
}

PhysicsRegistry& PhysicsRegistry::Of(const GameObject& object) { return PhysicsWorld::Of(object); }

void PhysicsWorld::Step(float dt) {
    _impl->Step(dt);
}
void PhysicsWorld::DispatchContacts() {
    _impl->Dispatch();
}
void PhysicsWorld::CollectContacts() {
    _impl->CollectContacts();
}
void PhysicsWorld::SyncTransforms() {
    _impl->SyncTransforms();
}

int PhysicsWorld::bodyCount() const {
    return int(_impl->bodies.size());
}
int PhysicsWorld::constraintCount() const {
    return _impl->world.getNumConstraints();
}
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
                             [](const detail::PhysicsWorldImpl::ContactPair& p) {
                                 return p.state == detail::PhysicsWorldImpl::ContactPair::Touching;
                             }));
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    // Calling it for a body that already has a world does nothing. Otherwise the body is only
    // registered: its actor has no Bullet body until the next Flush, so code that reaches for one
    // must expect null.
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
    // The constraints point at the Bullet body, so they are removed before it. _needsBuild lets a
    // joint come back if its bodies are in the world again.
    for (Joint* j : _impl->joints)
        if (j->_builtBody == &body || j->_builtConnected == &body) {
            _impl->DestroyConstraint(*j);
            j->_needsBuild = true;
        }
    if (btRigidBody* b = a->rigid()) {
        // Read back before the actor goes, so that BuildBody can start from these speeds if the
        // body is added again.
        body._velocity = FromBt(b->getLinearVelocity());
        body._angularVelocity = FromBt(b->getAngularVelocity());
    }
    // The colliders outlive their body: at the next Flush they join a body further up or become
    // statics.
    for (Collider* c : a->colliders) {
        c->_actor = nullptr;
        _impl->MarkDirty(*c);
    }
    a->colliders.clear();
    a->colliderIds.clear();
    for (auto& other : _impl->others)
        if (other->body == &body) {
            // A trigger keeps its actor but must forget the body at once, as the body may be gone
            // before the next Flush.
            other->body = nullptr;
            _impl->MarkDirty(*other->colliders.front());
        }
    body._actor = nullptr;
    body._world = nullptr;
    body.ClearPending();
    _impl->DestroyActor(a);
}

void PhysicsWorld::BodySettingsChanged(Rigidbody& body) {
    // Left for the next Flush, so several changes in a row cost one update. The body is also added
    // again then, because its kinematic flag takes part in the pair filter.
    if (body._actor) body._actor->settingsDirty = true;
}

void PhysicsWorld::FreezeChanged(Rigidbody& body) {
    // Applied at once, since frozen axes have no effect on pairs. A body that is not built yet
    // gets its constraints from ApplyBodySettings later.
    if (body._actor && body._actor->object) _impl->ApplyFreeze(*body._actor);
}

void PhysicsWorld::AddCollider(Collider& collider) {
    if (collider._world) return;
    collider._world = this;
    // The id is new each time, so a collider that leaves and returns starts new pairs while its
    // old ones end under the old id.
    collider._physicsId = _impl->nextId++;
    _impl->colliders.push_back(&collider);
    _impl->MarkDirty(collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    if (collider._world != this) return;
    // Takes effect at once rather than at the next Flush, because the collider may be about to be
    // destroyed. For the same reason it is taken off the dirty list, whose entries Flush
    // dereferences.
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
    // Friction and bounciness are plain values on the Bullet object, so neither a rebuild nor a
    // new pair search is needed.
    if (collider._world == this && collider._actor) _impl->ApplyMaterial(*collider._actor);
}

void PhysicsWorld::FilterChanged(Collider& collider) {
    // Ignored partners are read when pairs are formed, so the actor has to re-enter the broadphase
    // at the next Flush.
    if (collider._world == this && collider._actor) collider._actor->settingsDirty = true;
}

void PhysicsWorld::AddJoint(Joint& joint) {
    if (joint._world) return;
    joint._world = this;
    // The constraint waits for Flush, because the bodies it joins may not be built yet.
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
    // A rebuild takes the present pose as the joint's new zero; a settings change keeps the zero
    // it has.
    if (rebuild)
        joint._needsBuild = true;
    else
        joint._needsSettings = true;
}

}  // namespace engine
