// Duel: the whole headless frame of a duel level (every game component, the pilot's scripted
// input, physics, no drawing) against a bare Bullet world holding the same bodies and joints,
// stepped the same number of times in the same run: after each duel frame, the bare world takes
// that frame's steps. It holds kinematic bodies as the engine does (awake, following the game's
// poses) and the joints as the obvious use of Bullet builds them: every hinge holding all six of
// its axes, whether the bodies' freezes already hold them or not, and each driven hinge with both
// a spring towards its pose and the servo's motor as they stand; every 30 frames it is built afresh from the duel, so both simulate the same scene
// (flights, contacts, fighters lying). The ratio is the median of five runs of 3,000 frames.
// Then the playability of every authored arena (level indexes 1.. after the tutorial) over 30
// aim-noise seeds (DUEL_SEEDS). Every duel starts the way `ragdoll-duel --headless --autoplay`
// does, so its result is the line the game prints for the same level, seed and idle flag.
//
// figure duel.frame_ratio            duel frame time / bare Bullet time for the same steps (target <= 1.0)
// figure duel.realtime_factor        unscaled game time (menus, slow motion and end screens at full
//                                    weight) per wall-clock time of a 10-level autoplay, in process
// figure duel.realtime_factor_wall   the level seconds a 20-level `ragdoll-duel --headless --autoplay`
//                                    prints per wall-clock second of the whole process, start-up
//                                    included (median of five runs; target >= 300)
// figure duel.allocs_per_frame       heap allocations per steady frame (in play, idle, slow motion,
//                                    end screens) of a 20-level autoplay; the frames that load a
//                                    level or a scene, and the frame after, are left out (target 0)
// figure duel.realtime_factor_in_play  the same for the frames of play alone (no screens, no loads)
// figure duel.win_rate_min           the scripted player's lowest win rate over the arenas (target >= 0.6)
// figure duel.idle_loss_rate_min     the idle player's lowest rate of losing within 60 s (target >= 0.9)
// figure duel.longest_level_seconds  the longest level of all those runs, in game seconds (target <= 120)

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <btBulletDynamicsCommon.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/DuelStart.h"
#include "tests/support/CountingAllocator.h"
#include "content/autoplay/Autoplay.h"
#include "content/autoplay/AutoplayPilot.h"
#include "content/levels/LevelFile.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/packages/ActiveRagdoll.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/time/Time.h"
#include "game/flow/LevelManager.h"

namespace {

using namespace engine;
using Seconds = std::chrono::duration<double>;
using Steady = std::chrono::steady_clock;

using bench::StartDuel;

// The level is in play: started by the pilot's first launch and not yet won or lost.
bool InPlay(const AutoplayPilot* pilot) {
    return pilot && pilot->levelRunning();
}

// ---- the bare world ------------------------------------------------------------------------------

btVector3 Bt(Vector3 v) {
    return {v.x, v.y, v.z};
}
btQuaternion Bt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}

struct BareWorld : bench::BareBulletWorld {
    std::map<const Rigidbody*, btRigidBody*> mirror;
    // Kinematic bodies: the game moves them, so each frame they take the duel's pose (untimed,
    // as the engine's own transform sync is part of its frame).
    std::vector<std::pair<const Rigidbody*, btRigidBody*>> kinematics;
    // Triggers, as the engine keeps them: objects that feel overlaps and push nothing, carried by
    // their body.
    std::vector<std::unique_ptr<btCollisionObject>> triggers;
    std::vector<std::pair<btCollisionObject*, const Collider*>> triggerOwners;

    // The engine's world settings; the triggers go before the bodies that carry them.
    BareWorld() { world.setGravity(Bt(Physics::gravity())); }
    ~BareWorld() {
        for (auto& t : triggers) world.removeCollisionObject(t.get());
    }

    // The shape of one collider in world units, or null for a trigger.
    btCollisionShape* ShapeOf(const Collider& c) {
        const Vector3 s = c.transform().lossyScale();
        std::unique_ptr<btCollisionShape> shape;
        if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
            shape = std::make_unique<btBoxShape>(Bt(Vector3::Scale(box->size(), s) * 0.5f));
        } else if (auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
            shape = std::make_unique<btSphereShape>(sphere->radius() * std::max({s.x, s.y, s.z}));
        } else if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
            const float r = capsule->radius() * std::max(s.x, s.z);
            shape = std::make_unique<btCapsuleShape>(r, std::max(capsule->height() * s.y - 2 * r, 0.0f));
        }
        if (!shape) return nullptr;
        shapes.push_back(std::move(shape));
        return shapes.back().get();
    }

    void AddTrigger(btCollisionShape* shape, const Collider& c) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape);
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                  btCollisionObject::CF_KINEMATIC_OBJECT |
                                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
        object->forceActivationState(DISABLE_DEACTIVATION);
        object->setWorldTransform(btTransform(Bt(c.transform().rotation()), Bt(c.transform().position())));
        const int layer = std::min(c.gameObject().layer(), 30);
        world.addCollisionObject(object.get(), 1 << layer, MaskOf(layer));
        triggerOwners.emplace_back(object.get(), &c);
        triggers.push_back(std::move(object));
    }

    // The layer collision matrix as Bullet's group and mask.
    static int MaskOf(int layer) {
        int mask = 0;
        for (int other = 0; other < 31; ++other)
            if (!Physics::GetIgnoreLayerCollision(layer, other)) mask |= 1 << other;
        return mask;
    }

    btRigidBody* Add(btCollisionShape* shape, float mass, const Transform& t, bool planar) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        auto body = std::make_unique<btRigidBody>(info);
        body->setWorldTransform(btTransform(Bt(t.rotation()), Bt(t.position())));
        body->setFriction(0.6f);
        if (planar) {
            body->setLinearFactor(btVector3(1, 1, 0));
            body->setAngularFactor(btVector3(0, 0, 1));
            // Bodies at rest may sleep, as the engine's do by default.
        }
        const int layer = std::min(t.gameObject().layer(), 30);
        world.addRigidBody(body.get(), 1 << layer, MaskOf(layer));
        bodies.push_back(std::move(body));
        return bodies.back().get();
    }

    // The spring each active ragdoll's driven hinge would have beside its servo, as the ragdoll
    // first set them: its stiffness and damping at its weight, towards the part's angle in the
    // current pose.
    static constexpr float kRagdollStiffness = 200;
    static constexpr float kRagdollDamping = 2;
    static std::map<const HingeJoint*, JointSpring> RagdollSprings() {
        std::map<const HingeJoint*, JointSpring> springs;
        for (ActiveRagdoll* ragdoll : FindObjectsOfType<ActiveRagdoll>()) {
            const float w = ragdoll->mappingWeight();
            if (w <= 0) continue;
            const GameObject* root = ragdoll->body ? ragdoll->body.Get() : &ragdoll->gameObject();
            const Animator* animator = ragdoll->animator.Get();
            for (HingeJoint* hinge : root->GetComponentsInChildren<HingeJoint>(true)) {
                if (!hinge->useMotor()) continue;
                float target = animator ? animator->currentPose().Angle(hinge->gameObject().GetName()) : 0;
                if (hinge->useLimits())
                    target = Mathf::Clamp(target, std::min(hinge->limits().min, hinge->limits().max),
                                          std::max(hinge->limits().min, hinge->limits().max));
                springs[hinge] = {kRagdollStiffness * w, kRagdollDamping * w, target};
            }
        }
        return springs;
    }

    // The same bodies, static colliders and hinges as the loaded scene.
    void MirrorScene() {
        for (Collider* c : FindObjectsOfType<Collider>()) {
            Rigidbody* owner = c->GetComponentInParent<Rigidbody>();
            btCollisionShape* shape = ShapeOf(*c);
            if (!shape) continue;
            if (c->isTrigger()) {
                AddTrigger(shape, *c);
            } else if (!owner) {
                Add(shape, 0, c->transform(), false);
            } else if (!mirror.count(owner)) {
                btRigidBody* body =
                    Add(shape, owner->isKinematic() ? 0 : owner->mass(), owner->transform(), true);
                if (owner->isKinematic()) {
                    // As the engine keeps a kinematic body: moved by the game, never asleep.
                    body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
                    body->forceActivationState(DISABLE_DEACTIVATION);
                    kinematics.emplace_back(owner, body);
                }
                if (owner->continuousCollision()) {
                    // As the engine sets up a fast body.
                    btVector3 lo, hi;
                    shape->getAabb(btTransform::getIdentity(), lo, hi);
                    const btVector3 half = (hi - lo) * 0.5f;
                    const btScalar smallest =
                        std::max(btScalar(0.01), std::min(half.x(), std::min(half.y(), half.z())));
                    body->setCcdMotionThreshold(smallest * 0.5f);
                    body->setCcdSweptSphereRadius(smallest * 0.8f);
                }
                mirror[owner] = body;
            }
        }
        const std::map<const HingeJoint*, JointSpring> springs = RagdollSprings();
        for (HingeJoint* hinge : FindObjectsOfType<HingeJoint>()) {
            Rigidbody* a = hinge->GetComponent<Rigidbody>();
            Rigidbody* b = hinge->connectedBody();
            if (!a || !b || !mirror.count(a) || !mirror.count(b)) continue;
            btRigidBody& ba = *mirror[a];
            btRigidBody& bb = *mirror[b];
            const Vector3 j = hinge->transform().TransformPoint(hinge->anchor());
            btMatrix3x3 basis(0, 0, -1, 0, 1, 0, 1, 0, 0);
            btTransform frame(basis, Bt(j));
            auto c = std::make_unique<btGeneric6DofSpring2Constraint>(
                ba, bb, ba.getWorldTransform().inverse() * frame, bb.getWorldTransform().inverse() * frame);
            for (int i = 0; i < 3; ++i) c->setLimit(i, 0, 0);
            c->setLimit(3, hinge->limits().min * Mathf::Deg2Rad, hinge->limits().max * Mathf::Deg2Rad);
            c->setLimit(4, 0, 0);
            c->setLimit(5, 0, 0);
            // A driven hinge springs towards its pose beside the servo, as a ragdoll is first
            // written: two drive rows on one axis.
            if (auto it = springs.find(hinge); it != springs.end()) {
                c->enableSpring(3, true);
                c->setStiffness(3, it->second.spring);
                c->setDamping(3, it->second.damper);
                c->setEquilibriumPoint(3, it->second.targetPosition * Mathf::Deg2Rad);
            } else if (hinge->useSpring()) {
                c->enableSpring(3, true);
                c->setStiffness(3, hinge->spring().spring);
                c->setDamping(3, hinge->spring().damper);
                c->setEquilibriumPoint(3, hinge->spring().targetPosition * Mathf::Deg2Rad);
            }
            // The motors as they drive at the moment of mirroring: the same solver rows.
            if (hinge->useMotor()) {
                c->enableMotor(3, true);
                c->setTargetVelocity(3, hinge->motor().targetVelocity * Mathf::Deg2Rad);
                c->setMaxMotorForce(3, std::max(hinge->motor().force, 0.0f));
            }
            world.addConstraint(c.get(), true);
            joints.push_back(std::move(c));
        }
    }

    void FollowKinematics() {
        for (auto& [engineBody, body] : kinematics)
            body->setWorldTransform(btTransform(Bt(engineBody->rotation()), Bt(engineBody->position())));
    }

    // Gives every mirrored body the duel's pose and velocities.
    void CopyStates() {
        for (auto& [object, collider] : triggerOwners)
            object->setWorldTransform(
                btTransform(Bt(collider->transform().rotation()), Bt(collider->transform().position())));
        for (auto& [engineBody, body] : mirror) {
            body->setWorldTransform(btTransform(Bt(engineBody->rotation()), Bt(engineBody->position())));
            body->activate(true);
            if (body->getInvMass() > 0) {
                body->setLinearVelocity(Bt(engineBody->velocity()));
                body->setAngularVelocity(Bt(engineBody->angularVelocity()));
            }
        }
    }
};

struct FrameFigures {
    double ratio = 0;
    double realtimeFactor = 0;  // of the frames of play alone
    double duelUs = 0, bareUs = 0;  // per frame
};

// Game time of the frames run so far: each headless frame is exactly one target frame.
double GameSeconds() {
    return Time::realtimeSinceStartup();
}

// The whole headless autoplay, screens and level loads included: game time per wall-clock time.
double MeasureAutoplay(int levels) {
    std::vector<AutoplayResult> results;
    if (!StartDuel(0, 5, false, &results, levels)) return 0;
    const double game0 = GameSeconds();
    auto t0 = Steady::now();
    while (int(results.size()) < levels && Application::Step()) {
    }
    const double wall = Seconds(Steady::now() - t0).count();
    const double game = GameSeconds() - game0;
    Application::Finish();
    return wall > 0 ? game / wall : 0;
}

struct Allocations {
    long long steady = 0, load = 0;
    int steadyFrames = 0, loadFrames = 0;
    int steadyFramesAllocating = 0;  // steady frames with at least one allocation
};

// Every frame of a 20-level autoplay from level 1 with seed 1, its allocations counted. A frame
// in which a scene or a level is loaded, and the one after (the new objects' Start hooks), is a
// load frame; every other one is steady. DUEL_ALLOC_TRACE=1 writes the call stack of every
// allocation to standard error, each frame's stacks followed by "frame load" or "frame steady".
Allocations MeasureAllocations() {
    constexpr int kLevels = 20;
    Allocations a;
    std::vector<AutoplayResult> results;
    if (!StartDuel(1, 1, false, &results, kLevels)) return a;
    const char* trace = std::getenv("DUEL_ALLOC_TRACE");
    bool loaded = false;
    SubscriptionId sceneSub = SceneManager::sceneLoaded().Subscribe([&loaded](Scene&) { loaded = true; });
    Ref<LevelManager> watched;
    SubscriptionId levelSub = 0;
    auto watch = [&] {
        LevelManager* lm = LevelManager::Instance();
        if (lm == watched.Get()) return;
        if (LevelManager* old = watched.Get()) old->LevelLoadedEvent.Unsubscribe(levelSub);
        watched = lm;
        if (lm) levelSub = lm->LevelLoadedEvent.Subscribe([&loaded] { loaded = true; });
    };
    watch();
    bool loadedBefore = true;
    bool more = true;
    while (more && int(results.size()) < kLevels) {
        loaded = false;
        if (trace) counting_allocator::SetTrace(true);
        const long long n = counting_allocator::AllocationsDuring([&] { more = Application::Step(); });
        counting_allocator::SetTrace(false);
        watch();
        const bool load = loaded || loadedBefore;
        if (trace) std::fprintf(stderr, "frame %s\n", load ? "load" : "steady");
        if (load) {
            a.load += n;
            ++a.loadFrames;
        } else {
            a.steady += n;
            ++a.steadyFrames;
            if (n > 0) ++a.steadyFramesAllocating;
        }
        loadedBefore = loaded;
    }
    SceneManager::sceneLoaded().Unsubscribe(sceneSub);
    if (LevelManager* lm = watched.Get()) lm->LevelLoadedEvent.Unsubscribe(levelSub);
    Application::Finish();
    return a;
}

// The game itself, as a player at the terminal starts it: a 20-level headless autoplay, timed from
// before the process starts to its end. Level seconds printed per wall-clock second.
double MeasureWallFactor() {
    const std::string command = std::string(RAGDOLL_DUEL_EXECUTABLE) +
                                " --headless --autoplay 20 --level 1 --seed 1 2>/dev/null";
    std::vector<double> factors;
    for (int run = 0; run < 5; ++run) {
        const auto t0 = Steady::now();
        FILE* game = ::popen(command.c_str(), "r");
        if (!game) return 0;
        double seconds = 0;
        char line[256];
        while (std::fgets(line, sizeof line, game))
            if (const char* at = std::strstr(line, "seconds=")) seconds += std::atof(at + 8);
        const int status = ::pclose(game);
        const double wall = Seconds(Steady::now() - t0).count();
        if (status != 0) {
            std::fprintf(stderr, "duel: '%s' ended with status %d\n", command.c_str(), status);
            return 0;
        }
        factors.push_back(seconds / wall);
    }
    std::sort(factors.begin(), factors.end());
    return factors[factors.size() / 2];
}

// Frames of duels in play: each duel is played by the pilot from the level's start until its
// end (level loads and the screens around a level are left out), then a new one starts, until
// enough frames are measured.
FrameFigures MeasureFrames(int level) {
    constexpr int kFrames = 3000;
    double engineSeconds = 0, bareSeconds = 0, gameSeconds = 0;
    int frames = 0;
    for (uint32_t seed = 1; frames < kFrames && seed < 1000; ++seed) {
        std::vector<AutoplayResult> results;
        if (!StartDuel(level, seed, false, &results, 1)) break;
        bool more = true;
        // Looked up once, outside the timed frames; the pilot lives as long as its level.
        Ref<AutoplayPilot> pilot;
        while (more && !InPlay(pilot.Get())) {
            more = Application::Step();
            if (!pilot) pilot = FindObjectOfType<AutoplayPilot>();
        }
        while (more && InPlay(pilot.Get()) && frames < kFrames) {
            // A fresh mirror of the scene as it stands now.
            BareWorld bare;
            bare.MirrorScene();
            bare.CopyStates();
            const double gameBefore = GameSeconds();
            int stepped = 0;
            // Frame by frame: each duel frame, then the bare world's steps for it, so both run
            // under the same conditions (caches, the kinematic bodies' poses).
            while (stepped < 30 && InPlay(pilot.Get())) {
                const float fixedBefore = Time::fixedTime();
                const auto t0 = Steady::now();
                more = Application::Step();
                const auto t1 = Steady::now();
                if (!more) break;
                ++stepped;
                const int steps = int(std::lround((Time::fixedTime() - fixedBefore) / Time::fixedDeltaTime()));
                bare.FollowKinematics();
                const auto t2 = Steady::now();
                for (int i = 0; i < steps; ++i)
                    bare.world.stepSimulation(Time::fixedDeltaTime(), 0, Time::fixedDeltaTime());
                const auto t3 = Steady::now();
                engineSeconds += Seconds(t1 - t0).count();
                bareSeconds += Seconds(t3 - t2).count();
            }
            frames += stepped;
            gameSeconds += GameSeconds() - gameBefore;
        }
        Application::Finish();
    }
    return {bareSeconds > 0 ? engineSeconds / bareSeconds : 0, engineSeconds > 0 ? gameSeconds / engineSeconds : 0,
            frames > 0 ? engineSeconds * 1e6 / frames : 0, frames > 0 ? bareSeconds * 1e6 / frames : 0};
}

struct Playability {
    double winRateMin = 1, idleLossRateMin = 1, longest = 0;
};

// Every authored arena: level index 1 (the first after the tutorial) on, one per shipped file.
Playability MeasurePlayability(int arenas, int seeds) {
    Playability p;
    for (int arena = 0; arena < arenas; ++arena) {
        const int level = arena + 1;
        int won = 0, idleLost = 0;
        double slowSum = 0, outMax = 0;
        for (int idle = 0; idle < 2; ++idle)
            for (int seed = 1; seed <= seeds; ++seed) {
                std::vector<AutoplayResult> results;
                if (StartDuel(level, uint32_t(seed), idle == 1, &results, 1))
                    while (results.empty() && Application::Step()) {
                    }
                Application::Finish();
                if (results.empty()) continue;
                const AutoplayResult& r = results.front();
                p.longest = std::max(p.longest, double(r.seconds));
                if (idle == 0 && r.won) ++won;
                if (idle == 0) {
                    slowSum += r.SlowShare();
                    outMax = std::max(outMax, double(r.OutShare()));
                }
                if (idle == 1 && !r.won && !r.timedOut && r.seconds <= 60) ++idleLost;
            }
        std::printf(
            "arena %d (level %d): scripted wins %d/%d (mean slow %.2f, max out %.2f), idle loses within 60 s "
            "%d/%d\n",
            arena, level, won, seeds, seeds > 0 ? slowSum / seeds : 0.0, outMax, idleLost, seeds);
        if (seeds == 0) continue;
        p.winRateMin = std::min(p.winRateMin, double(won) / seeds);
        p.idleLossRateMin = std::min(p.idleLossRateMin, double(idleLost) / seeds);
    }
    return p;
}

}  // namespace

int main() {
    Log::SetEnabled(false);
    double playFactor = 0, factor = 0;
    // Best of a few runs, so a busy machine disturbs the figures less.
    for (int run = 0; run < 3; ++run) factor = std::max(factor, MeasureAutoplay(10));
    // The frame ratio's median: a typical run, not a lucky one.
    std::vector<double> ratios;
    for (int run = 0; run < 5; ++run) {
        FrameFigures f = MeasureFrames(1);
        ratios.push_back(f.ratio);
        std::printf("frames run %d: duel %.1f us, bare world %.1f us a frame, ratio %.3f\n", run + 1, f.duelUs,
                    f.bareUs, f.ratio);
        playFactor = std::max(playFactor, f.realtimeFactor);
    }
    std::sort(ratios.begin(), ratios.end());
    const double ratio = ratios[ratios.size() / 2];
    const double wallFactor = MeasureWallFactor();
    const Allocations allocations = MeasureAllocations();
    std::printf("allocations: %lld in %d steady frames (%d of them allocate), %lld in %d load frames\n",
                allocations.steady, allocations.steadyFrames, allocations.steadyFramesAllocating, allocations.load,
                allocations.loadFrames);
    const int arenas = int(content::LevelFile::LoadFolder(content::LevelFile::ShippedFolder()).size());
    // DUEL_SEEDS=0 leaves the playability runs out (for profiling the frame).
    const char* seeds = std::getenv("DUEL_SEEDS");
    Playability p = MeasurePlayability(arenas, seeds ? std::atoi(seeds) : 30);
    std::filesystem::remove_all(bench::DuelDataDir());
    std::printf("figure duel.frame_ratio %.3f ratio\n", ratio);
    std::printf("figure duel.realtime_factor %.1f x\n", factor);
    std::printf("figure duel.realtime_factor_wall %.1f x\n", wallFactor);
    std::printf("figure duel.allocs_per_frame %.3f allocations\n",
                allocations.steadyFrames > 0 ? double(allocations.steady) / allocations.steadyFrames : 0.0);
    std::printf("figure duel.realtime_factor_in_play %.1f x\n", playFactor);
    std::printf("figure duel.win_rate_min %.3f ratio\n", p.winRateMin);
    std::printf("figure duel.idle_loss_rate_min %.3f ratio\n", p.idleLossRateMin);
    std::printf("figure duel.longest_level_seconds %.1f s\n", p.longest);
    return 0;
}
