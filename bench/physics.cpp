// Physics: the engine's physics step for 100 fighters (12 bodies on 11 joints each) against a bare
// Bullet world holding the same bodies built directly with the same solver settings, and the
// per-contact cost of reading and dispatching contacts with 1000 contacts a step.
//
// The fighters fly, launched and spinning with their limbs swinging against the joint limits, as
// they do between launch and landing. A pile of ragdolls on the ground would be chaotic: the two
// worlds' tiny rounding differences grow into different piles of different cost, and the ratio
// would measure the piles rather than the engine.
//
// figure physics.step_us_100_fighters   microseconds per engine physics step
// figure physics.overhead_ratio         engine step / bare Bullet step (target under 1.15)
// figure physics.contact_dispatch_ns    nanoseconds per contact for the contact read and dispatch

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include "bench/BenchSupport.h"

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/time/Clock.h"

namespace {

using namespace engine;

constexpr int kFighters = 100;
// Fixed as the iteration count of both fighter benchmarks, so each repetition covers the same
// stretch of flight: 1000 steps of 0.02 s, or 20 simulated seconds.
constexpr int kSteps = 1000;
// Only the bare world is handed this value. OnFixedStep takes no step length, so the ratio
// compares like with like only while the engine's own fixed step is the same.
constexpr float kStep = 0.02f;

// ---- the fighter, described once for both worlds ------------------------------------------------

enum class Shape { Box, Sphere, CapsuleX, CapsuleY };
// Both builders walk the parts in list order and look the parent up among the bodies already made,
// so a part must come after its parent and the root must come first.
struct Part {
    const char* name;
    int parent;  // index into the parts, -1 for the root
    Vector3 offset;  // from the root
    Shape shape;
    Vector3 size;  // box size, or (radius, height, 0)
    float mass;
    bool hinge;  // elbows and knees turn about z only
};

// Built on the first call and shared from then on; callers hold references into it.
const std::vector<Part>& FighterParts() {
    static const std::vector<Part> parts = {
        {"pelvis", -1, {0, 0, 0}, Shape::Box, {0.4f, 0.3f, 0.3f}, 10, false},
        {"spine", 0, {0, 0.32f, 0}, Shape::Box, {0.35f, 0.3f, 0.25f}, 8, false},
        {"chest", 1, {0, 0.65f, 0}, Shape::Box, {0.45f, 0.32f, 0.3f}, 10, false},
        {"head", 2, {0, 1.0f, 0}, Shape::Sphere, {0.15f, 0, 0}, 5, false},
        {"upperArmL", 2, {-0.47f, 0.72f, 0}, Shape::CapsuleX, {0.07f, 0.4f, 0}, 2, false},
        {"lowerArmL", 4, {-0.9f, 0.72f, 0}, Shape::CapsuleX, {0.06f, 0.4f, 0}, 1.5f, true},
        {"upperArmR", 2, {0.47f, 0.72f, 0}, Shape::CapsuleX, {0.07f, 0.4f, 0}, 2, false},
        {"lowerArmR", 6, {0.9f, 0.72f, 0}, Shape::CapsuleX, {0.06f, 0.4f, 0}, 1.5f, true},
        {"upperLegL", 0, {-0.12f, -0.42f, 0}, Shape::CapsuleY, {0.08f, 0.5f, 0}, 4, false},
        {"lowerLegL", 8, {-0.12f, -0.95f, 0}, Shape::CapsuleY, {0.07f, 0.5f, 0}, 3, true},
        {"upperLegR", 0, {0.12f, -0.42f, 0}, Shape::CapsuleY, {0.08f, 0.5f, 0}, 4, false},
        {"lowerLegR", 10, {0.12f, -0.95f, 0}, Shape::CapsuleY, {0.07f, 0.5f, 0}, 3, true},
    };
    return parts;
}

// Twenty fighters to a row, 2.5 apart, with rows stacked 3 higher. Fighter 47 sits in column 7 of
// row 2, at x = 7 * 2.5 - 25 = -7.5 and y = 2.2 + 6 = 8.2.
Vector3 FighterOrigin(int i) { return {float(i % 20) * 2.5f - 25.0f, 2.2f + 3.0f * float(i / 20), 0}; }
// Each fighter is launched up and sideways with a spin, different per fighter.
Vector3 LaunchVelocity(int i) { return {float(i % 7) - 3.0f, 8.0f + float(i % 5), 0}; }
// Runs from -4 to 4, so fighters 4, 13, 22 and so on start with no spin.
float LaunchSpin(int i) { return float(i % 9) - 4.0f; }

// The joint sits where the part meets its parent.
Vector3 JointPoint(const Part& p) {
    // Must not be called for the root: its parent of -1 would become a huge index. For the head at
    // height 1.0 on the chest at 0.65, the joint lands at 0.825, relative to the fighter's origin.
    const Part& parent = FighterParts()[size_t(p.parent)];
    return (p.offset + parent.offset) * 0.5f;
}

// Hinges turn about z; the others are limited cones. Angles in radians.
JointDescription JointOf(const Part& p) {
    // Feeds the bare world only. BuildEngineFighter writes the same limits out again in degrees,
    // so a change here must be made there too or the two worlds stop matching.
    JointDescription d;
    for (auto& l : d.linear) l = JointAxisRange::Locked();
    if (p.hinge) {
        d.angular[0] = {-2.0f, 0.1f};
        d.angular[1] = d.angular[2] = JointAxisRange::Locked();
    } else {
        d.angular[0] = {-0.6f, 0.6f};
        d.angular[1] = {-0.4f, 0.4f};
        d.angular[2] = {-0.3f, 0.3f};
    }
    return d;
}

// ---- the engine world --------------------------------------------------------------------------

class CountContacts : public Behaviour {
    ENGINE_COMPONENT(CountContacts)
    int enters = 0;
    void OnCollisionEnter(const Collision&) override { ++enters; }
};

// Reads Part::size according to the shape: all three values for a box, x alone as a sphere's
// radius, x and y as a capsule's radius and full height.
void AddShape(GameObject& go, const Part& p) {
    switch (p.shape) {
        case Shape::Box: go.AddComponent<BoxCollider>().SetSize(p.size); break;
        case Shape::Sphere: go.AddComponent<SphereCollider>().SetRadius(p.size.x); break;
        case Shape::CapsuleX:
        case Shape::CapsuleY: {
            auto& c = go.AddComponent<CapsuleCollider>();
            c.SetRadius(p.size.x);
            c.SetHeight(p.size.y);
            c.SetDirection(p.shape == Shape::CapsuleX ? CapsuleCollider::XAxis : CapsuleCollider::YAxis);
            break;
        }
    }
}

void BuildEngineFighter(int index) {
    const auto& parts = FighterParts();
    // Runs parallel to the parts, so a part's parent index also finds the parent's body.
    std::vector<Rigidbody*> bodies;
    GameObject* root = nullptr;
    for (const Part& p : parts) {
        // The first part becomes the "fighter" object itself. The others are all direct children
        // of it, whatever part they are jointed to; the limb structure lives in the joints alone.
        GameObject& go = root ? GameObject::Create(p.name, root->transform()) : GameObject::Create("fighter");
        go.transform().SetPosition(FighterOrigin(index) + p.offset);
        AddShape(go, p);
        auto& rb = go.AddComponent<Rigidbody>();
        rb.SetMass(p.mass);
        // Matches the bare bodies, which keep Bullet's default of no damping.
        rb.SetAngularDrag(0);
        // Far above any launch spin, since the bare bodies are given no such cap.
        rb.SetMaxAngularVelocity(1000);
        rb.SetSleepingAllowed(false);
        // Keeps the motion in the xy plane, turning about z only, as the linear and angular
        // factors do for the bare bodies.
        rb.SetConstraints(RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotationX |
                          RigidbodyConstraints::FreezeRotationY);
        // Only the root is launched; the other parts start at rest and are pulled along through
        // the joints, which sets the limbs swinging.
        if (!root) {
            root = &go;
            rb.SetVelocity(LaunchVelocity(index));
            rb.SetAngularVelocity({0, 0, LaunchSpin(index)});
        }
        if (p.parent >= 0) {
            Joint* joint;
            if (p.hinge) {
                auto& h = go.AddComponent<HingeJoint>();
                h.SetUseLimits(true);
                // The factor turns radians into degrees: -2.0 and 0.1 become about -114.6 and 5.7.
                h.SetLimits({-2.0f * 57.29578f, 0.1f * 57.29578f});
                joint = &h;
            } else {
                auto& c = go.AddComponent<ConfigurableJoint>();
                c.xMotion = c.yMotion = c.zMotion = ConfigurableJointMotion::Locked;
                c.angularXMotion = c.angularYMotion = c.angularZMotion = ConfigurableJointMotion::Limited;
                c.lowAngularXLimit = -0.6f * 57.29578f;
                c.highAngularXLimit = 0.6f * 57.29578f;
                c.angularYLimit = 0.4f * 57.29578f;
                c.angularZLimit = 0.3f * 57.29578f;
                joint = &c;
            }
            // Puts the joint's x axis on world z, the one axis the bodies may turn about, so the
            // angular X limits are the ones that act in this motion.
            joint->SetAxis({0, 0, 1});
            // The anchor is relative to the part. Nothing is rotated yet, so subtracting the
            // offset is enough: the head's anchor is 0.825 - 1.0 = -0.175 in y.
            joint->SetAnchor(JointPoint(p) - p.offset);
            joint->SetConnectedBody(bodies[size_t(p.parent)]);
        }
        bodies.push_back(&rb);
    }
}

void StartEngine(const std::string& name, std::function<void(Scene&)> builder) {
    Clock::Install(std::make_unique<VirtualClock>());
    FrameLoop::ResetAll();
    SceneManager::RegisterScene(name, std::move(builder));
    SceneManager::LoadScene(name);
}

void Ground() {
    auto& ground = GameObject::Create("ground").AddComponent<BoxCollider>();
    // One unit thick and centred at y = -0.5, so the top face lies at y = 0.
    ground.SetSize({200, 1, 20});
    ground.transform().SetPosition({0, -0.5f, 0});
}

// ---- the bare Bullet world ----------------------------------------------------------------------

struct BareWorld : bench::BareBulletWorld {

    // The world takes over the shape and the body. The returned pointer stays valid as more are
    // added, because growing the vector moves the owning pointers, not the bodies.
    btRigidBody* Add(std::unique_ptr<btCollisionShape> shape, float mass, Vector3 at) {
        btVector3 inertia(0, 0, 0);
        // A mass of zero means a static body in Bullet, whose inertia stays zero.
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
        auto body = std::make_unique<btRigidBody>(info);
        // No motion state was given, so the starting place is set on the body directly.
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
        body->setFriction(0.6f);
        world.addRigidBody(body.get());
        shapes.push_back(std::move(shape));
        bodies.push_back(std::move(body));
        return bodies.back().get();
    }
};

std::unique_ptr<btCollisionShape> BareShape(const Part& p) {
    switch (p.shape) {
        case Shape::Box: {
            btVector3 half(p.size.x / 2, p.size.y / 2, p.size.z / 2);
            auto box = std::make_unique<btBoxShape>(half);
            // Caps the margin at a fifth of the smallest half extent. The pelvis has 0.15 there,
            // giving 0.03 instead of 0.04.
            box->setMargin(std::min(btScalar(0.04), half[half.minAxis()] * btScalar(0.2)));
            return box;
        }
        case Shape::Sphere: return std::make_unique<btSphereShape>(p.size.x);
        // Bullet wants the length between the cap centres, not the full height: an upper arm of
        // height 0.4 and radius 0.07 gives 0.26. The clamp keeps a short, fat capsule from going
        // negative.
        case Shape::CapsuleX: return std::make_unique<btCapsuleShapeX>(p.size.x, std::max(p.size.y - 2 * p.size.x, 0.0f));
        case Shape::CapsuleY: return std::make_unique<btCapsuleShape>(p.size.x, std::max(p.size.y - 2 * p.size.x, 0.0f));
    }
    return nullptr;
}

void BuildBareFighter(BareWorld& w, int index) {
    const auto& parts = FighterParts();
    std::vector<btRigidBody*> bodies;
    for (const Part& p : parts) {
        btRigidBody* body = w.Add(BareShape(p), p.mass, FighterOrigin(index) + p.offset);
        body->setLinearFactor(btVector3(1, 1, 0));
        body->setAngularFactor(btVector3(0, 0, 1));
        body->forceActivationState(DISABLE_DEACTIVATION);
        if (p.parent < 0) {
            Vector3 v = LaunchVelocity(index);
            body->setLinearVelocity(btVector3(v.x, v.y, v.z));
            body->setAngularVelocity(btVector3(0, 0, LaunchSpin(index)));
        }
        if (p.parent >= 0) {
            btRigidBody* parent = bodies[size_t(p.parent)];
            // Frame: x along the world z axis, y up.
            btMatrix3x3 basis(0, 0, -1, 0, 1, 0, 1, 0, 0);
            Vector3 j = FighterOrigin(index) + JointPoint(p);
            btTransform frame(basis, btVector3(j.x, j.y, j.z));
            // The part is body A and its parent body B. The one world frame is expressed in each
            // body's own space, so the joint starts with no linear or angular error.
            auto c = std::make_unique<btGeneric6DofSpring2Constraint>(
                *body, *parent, body->getWorldTransform().inverse() * frame,
                parent->getWorldTransform().inverse() * frame);
            JointDescription d = JointOf(p);
            for (int i = 0; i < 3; ++i) {
                // Bullet numbers the axes 0 to 2 for sliding and 3 to 5 for turning; equal lower
                // and upper limits lock an axis.
                c->setLimit(i, d.linear[i].lower, d.linear[i].upper);
                c->setLimit(i + 3, d.angular[i].lower, d.angular[i].upper);
            }
            // The flag turns off collisions between the two jointed bodies.
            w.world.addConstraint(c.get(), true);
            w.joints.push_back(std::move(c));
        }
        bodies.push_back(body);
    }
}

// ---- benchmarks ---------------------------------------------------------------------------------

void BM_EngineFighters(benchmark::State& state) {
    StartEngine("fighters", [](Scene&) {
        for (int i = 0; i < kFighters; ++i) BuildEngineFighter(i);
    });
    PhysicsSystem& physics = PhysicsSystem::Get();
    physics.OnFixedStep();  // builds the Bullet objects
    for (auto _ : state) physics.OnFixedStep();
    state.counters["bodies"] = SceneManager::GetActiveScene().GetSystem<PhysicsWorld>().bodyCount();
    FrameLoop::ResetAll();
}

void BM_BareFighters(benchmark::State& state) {
    BareWorld w;
    for (int i = 0; i < kFighters; ++i) BuildBareFighter(w, i);
    // Zero substeps makes Bullet advance by exactly the time given, with no accumulator, so each
    // call is one step. This first one is left untimed, as in the engine benchmark.
    w.world.stepSimulation(kStep, 0, kStep);
    for (auto _ : state) w.world.stepSimulation(kStep, 0, kStep);
    // Should equal the engine's count, 100 * 12 = 1200, if both worlds hold the same bodies.
    state.counters["bodies"] = double(w.bodies.size());
}

constexpr int kContacts = 1000;

void BM_ContactDispatch(benchmark::State& state) {
    StartEngine("contacts", [](Scene&) {
        Ground();
        for (int i = 0; i < kContacts; ++i) {
            GameObject& go = GameObject::Create("ball");
            // Balls of diameter 0.5 stand 1.5 and 0.9 apart, just touching the ground, so each
            // starts in contact with the ground and with no other ball.
            go.transform().SetPosition({float(i % 50) * 1.5f - 37.0f, 0.25f, float(i / 50) * 0.9f - 9.0f});
            go.AddComponent<SphereCollider>().SetRadius(0.25f);
            go.AddComponent<Rigidbody>().SetSleepingAllowed(false);
            go.AddComponent<CountContacts>();
        }
    });
    PhysicsSystem& physics = PhysicsSystem::Get();
    // Brings the contacts into being before timing. The timed loop takes no physics step, so it
    // reads and dispatches the contacts of the same standing balls each time.
    for (int i = 0; i < 10; ++i) physics.OnFixedStep();
    PhysicsWorld& world = SceneManager::GetActiveScene().GetSystem<PhysicsWorld>();
    for (auto _ : state) {
        world.CollectContacts();
        world.DispatchContacts();
    }
    state.counters["contacts"] = world.contactPairCount();
    FrameLoop::ResetAll();
}

// Repeated and taken at their fastest, so a busy machine disturbs the ratio less.
BENCHMARK(BM_EngineFighters)->Iterations(kSteps)->Repetitions(5)->Unit(benchmark::kMicrosecond);
// Iterations and repetitions must stay equal to the engine benchmark's, or the ratio would compare
// different stretches of the flight.
BENCHMARK(BM_BareFighters)->Iterations(kSteps)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ContactDispatch)->Repetitions(5)->Unit(benchmark::kMicrosecond);

// Keeps each benchmark's fastest repetition, in nanoseconds per iteration, and its counters.
class FigureReporter : public benchmark::ConsoleReporter {
public:
    // Without colour: the reset code would otherwise lead the first figure line.
    FigureReporter() : ConsoleReporter(OO_Tabular) {}
    // Keyed by the bare function name, without the iteration and repetition suffixes, which is
    // what main looks up.
    std::map<std::string, double> fastestNs;
    std::map<std::string, double> counters;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Skips the mean, median and deviation rows that the library adds for repeated runs.
            if (run.run_type != Run::RT_Iteration) continue;
            std::string name = run.run_name.function_name;
            // The time comes in the benchmark's own unit. Only microseconds are converted;
            // anything else is taken as nanoseconds, so a benchmark in milliseconds would need a
            // case here.
            double ns = run.GetAdjustedRealTime() * (run.time_unit == benchmark::kMicrosecond ? 1e3 : 1.0);
            auto it = fastestNs.find(name);
            if (it == fastestNs.end() || ns < it->second) fastestNs[name] = ns;
            // Stored as "BM_ContactDispatch.contacts" and the like. A later repetition overwrites
            // an earlier one, so these need not come from the fastest run.
            for (auto& [key, counter] : run.counters) counters[name + "." + key] = counter.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A benchmark left out by a command line filter reads as 0 here, and the checks below then
    // drop its figures instead of dividing by zero.
    double engine = reporter.fastestNs["BM_EngineFighters"];
    double bare = reporter.fastestNs["BM_BareFighters"];
    double contacts = reporter.counters["BM_ContactDispatch.contacts"];
    if (engine > 0) std::printf("figure physics.step_us_100_fighters %.1f us\n", engine / 1e3);
    if (engine > 0 && bare > 0) std::printf("figure physics.overhead_ratio %.3f ratio\n", engine / bare);
    // An iteration covers all contacts, so its time is divided by their number: 50,000 ns over
    // 1000 contacts would print 50.0.
    if (contacts > 0)
        std::printf("figure physics.contact_dispatch_ns %.1f ns\n", reporter.fastestNs["BM_ContactDispatch"] / contacts);
    benchmark::Shutdown();
    return 0;
}
