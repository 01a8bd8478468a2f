#pragma once
// Internal to engine/physics: what a PhysicsWorld keeps and the work it splits into. PhysicsWorld is
// the one public face and forwards here; the work lives in files named for it:
//   PhysicsWorldBodies.cpp      components to actors, body and shape building, the flush before a step
//   PhysicsWorldBroadphase.cpp  which actors are in Bullet's world and which pairs of them may meet
//   PhysicsWorldJoints.cpp      joints as Bullet constraints and the solver rows they keep
//   PhysicsWorldStep.cpp        moved transforms in, forces, the step, fast bodies' sweeps, the pose write-back
//   PhysicsWorldContacts.cpp    contact pairs from Bullet's manifolds and their hooks, triggers too
//   PhysicsWorldQueries.cpp     rays and overlap tests
// PhysicsWorld.cpp keeps the registration of components, the counts and the teardown.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollision.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PairIndex.h"
#include "engine/physics/PhysicsActor.h"
#include "engine/physics/PlanarSolver.h"

namespace engine {

class Collider;
class Joint;
class PhysicsWorld;
class Rigidbody;
class Transform;

namespace detail {

// Solver passes a step: contacts settle in six; a ragdoll's servos need eight to keep a launched
// fighter's limbs within a few degrees of their pose.
constexpr int kContactSolverIterations = 6;
constexpr int kJointSolverIterations = 8;
// Objects a world's broadphase has room for when it is made (it doubles when full).
constexpr int kInitialBroadphaseCapacity = 256;

inline PhysicsActor* ActorOf(const btCollisionObject* object) {
    return object ? static_cast<PhysicsActor*>(object->getUserPointer()) : nullptr;
}

// Where a body's Bullet frame stands (its centre of mass) and where a collider's shape stands.
btTransform BodyFrame(const Rigidbody& rb);
btTransform ColliderPose(const Collider& c);
// The size a shape is built for: the transform's scale, without mirroring.
Vector3 AbsScale(const Transform& t);

// What decides which actors may meet, besides their layers. A body never meets itself, actors
// without a body never meet each other, and two solids meet only when one is a dynamic body.
enum class FilterClass : unsigned char { Dynamic, Kinematic, Static, RidingTrigger, FreeTrigger };

// The pair filter for what groups and masks cannot say: ignored collider pairs, triggers sharing a
// body, or more kinds of actor than a mask has bits.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

// Bullet's world as the engine steps it. It keeps each body's velocities from just before the
// solver, so a contact that begins in this step can report the speed of the impact rather than what
// is left after it. A fast body is swept once a step, when its motion is integrated (stopped where
// the sweep first touches; a ball swept against spheres, capsules and boxes worked out directly, by
// Bullet's general cast against anything else), and not a second time beforehand for speculative
// contacts.
class EngineDynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void solveConstraints(btContactSolverInfo& info) override;
    void createPredictiveContacts(btScalar timeStep) override;
    void integrateTransforms(btScalar timeStep) override;

private:
    // Of the way a fast body moves this step, how far it goes before it would sink into something.
    btScalar FreeFraction(btRigidBody& body, const btVector3& to);
};

struct PhysicsWorldImpl {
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

    explicit PhysicsWorldImpl(PhysicsWorld& owner_);

    PhysicsWorld& owner;
    btDefaultCollisionConfiguration config;
    // Capsules and spheres against boxes, either way round (kept beside the dispatcher that uses
    // them).
    BoxCollision::CreateFunc againstBox, boxAgainst;
    btCollisionDispatcher dispatcher;
    // Sweep and prune: a duel's few dozen objects move a little each step, which keeps its sorted
    // axes nearly in order, and it found the pairs for far less than a bounding-volume tree. Its
    // handles are made up front, so it is made again, twice the size, when a world outgrows it.
    std::unique_ptr<bt32BitAxisSweep3> broadphase;
    int broadphaseCapacity = 0;
    PlanarSolver solver;
    PairFilter filter;
    EngineDynamicsWorld world;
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

    // PhysicsWorldBodies.cpp
    struct BuiltShape {
        std::unique_ptr<btCollisionShape> shape;
        std::vector<std::unique_ptr<btCollisionShape>> children;
        btVector3 unitInertia{0.1f, 0.1f, 0.1f};
    };
    Rigidbody* FindBody(const Collider& c) const;
    void MarkDirty(Collider& c);
    void DestroyActor(PhysicsActor* a);
    void Detach(Collider& c);
    void Attach(Collider& c);
    static void TagShape(btCollisionShape& shape, Collider& c);
    void ApplyMaterial(PhysicsActor& a);
    void ApplyBodySettings(PhysicsActor& a);
    void ApplyFreeze(PhysicsActor& a);
    BuiltShape BuildBodyShape(PhysicsActor& a);
    void BuildBody(PhysicsActor& a);
    void BuildStandalone(PhysicsActor& a);
    void Flush();
    void SortBodies();

    // PhysicsWorldBroadphase.cpp
    void AddToWorld(PhysicsActor& a);
    static std::unique_ptr<bt32BitAxisSweep3> MakeBroadphase(int capacity);
    void GrowBroadphase();
    int FilterBit(int layer, FilterClass cls);
    void GroupAndMask(const PhysicsActor& a, int& group, int& mask);
    void RefreshMasks();
    static void IgnoreOwnBody(PhysicsActor& a);
    void ChoosePairFilter();
    void RemoveFromWorld(PhysicsActor& a);
    static void RefreshFilterFlags(PhysicsActor& a);
    void Readd(PhysicsActor& a);

    // PhysicsWorldJoints.cpp
    void DestroyConstraint(Joint& j);
    static void ApplyJointSettings(Joint& j);
    static bool RowMoves(const btRigidBody& body, const btVector3& axis, bool linear);
    void BodyMotionChanged(const Rigidbody& rb);
    void BuildJoint(Joint& j);

    // PhysicsWorldStep.cpp
    void Teleport(PhysicsActor& a, const btTransform& pose, bool stepFollows = false);
    void SyncTransforms(bool stepFollows = false);
    void ApplyPending(float dt);
    void WriteBack();
    void Step(float dt);

    // PhysicsWorldContacts.cpp
    ContactPair& FindOrBegin(Collider* c0, uint32_t id0, Collider* c1, uint32_t id1, PhysicsActor* a0,
                             PhysicsActor* a1, const btManifoldPoint& pt);
    static btVector3 RiderVelocity(PhysicsActor* a, const btVector3& at);
    void ReserveContacts();
    void CollectContacts();
    void EndPairsOf(const Collider& c);
    static Vector3 CurrentVelocity(Collider* c);
    template <class Hook>
    void SendToSide(Collider* self, const Ref<Collider>& selfRef, const Ref<Collider>& otherRef, Hook&& hook);
    void SendCollision(ContactPair& p, bool selfIsA, bool enter);
    void Dispatch();

    // PhysicsWorld.cpp: every component handed back, the world about to go.
    void ReleaseAll();
};

}  // namespace detail
}  // namespace engine
