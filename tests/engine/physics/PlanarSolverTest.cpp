#include "engine/physics/PlanarSolver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// A small scene in its own Bullet world, solved by the given solver: a kinematic hip swinging
// side to side with a chain of three limbs hanging on limited, motor-driven hinges (as a fighter's),
// a block that cannot turn and a ball, all held in the x/y plane, dropping onto the ground and
// each other (contacts, friction, a bounce, the push out of overlaps).
class Scene {
public:
    explicit Scene(std::unique_ptr<btConstraintSolver> solver, bool planar = true)
        : _dispatcher(&_config),
          _solver(std::move(solver)),
          _world(&_dispatcher, &_broadphase, _solver.get(), &_config) {
        _world.setGravity({0, -9.81f, 0});
        _world.getSolverInfo().m_numIterations = 6;
        _world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
        Add(std::make_unique<btBoxShape>(btVector3(10, 0.5f, 1)), 0, {0, -0.5f, 0});
        _hip = Add(std::make_unique<btCapsuleShape>(0.2f, 0.4f), 0, {0, 2.4f, 0});
        _hip->setCollisionFlags(_hip->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        _hip->setActivationState(DISABLE_DEACTIVATION);
        btRigidBody* parent = _hip;
        for (int i = 0; i < 3; ++i) {
            btRigidBody* limb = Add(std::make_unique<btCapsuleShape>(0.12f, 0.35f), 1.5f - 0.3f * i,
                                    {0.1f * i, 1.8f - 0.6f * i, 0});
            Hinge(*parent, *limb, {0.1f * i, 2.1f - 0.6f * i, 0});
            parent = limb;
        }
        btRigidBody* block = Add(std::make_unique<btBoxShape>(btVector3(0.3f, 0.2f, 0.3f)), 2, {-1, 1, 0});
        block->setAngularFactor(btVector3(0, 0, 0));
        btRigidBody* ball = Add(std::make_unique<btSphereShape>(0.25f), 0.7f, {0.9f, 3, 0});
        ball->setRestitution(0.6f);
        ball->setFriction(0.3f);
        if (!planar) ball->setAngularFactor(btVector3(1, 1, 1));
    }

    ~Scene() {
        for (auto& c : _joints) _world.removeConstraint(c.get());
        for (auto& b : _bodies) _world.removeRigidBody(b.get());
    }

    void Step(int step) {
        // The hip swings; the motors chase targets that change over time.
        btTransform hip = _hip->getWorldTransform();
        hip.setOrigin({0.6f * std::sin(step * 0.05f), 2.4f, 0});
        _hip->setWorldTransform(hip);
        for (size_t i = 0; i < _joints.size(); ++i) {
            _joints[i]->setTargetVelocity(3, 2.5f * std::sin(step * 0.07f + float(i)));
            _joints[i]->getRigidBodyB().activate();
        }
        _world.stepSimulation(0.02f, 0, 0.02f);
    }

    // Every body's pose and velocities, as bits.
    std::vector<unsigned char> State() const {
        std::vector<unsigned char> bits;
        auto append = [&bits](const void* p, size_t n) {
            const auto* c = static_cast<const unsigned char*>(p);
            bits.insert(bits.end(), c, c + n);
        };
        for (const auto& b : _bodies) {
            const btTransform& t = b->getWorldTransform();
            for (int r = 0; r < 3; ++r) append(&t.getBasis()[r], 3 * sizeof(btScalar));
            append(&t.getOrigin(), 3 * sizeof(btScalar));
            append(&b->getLinearVelocity(), 3 * sizeof(btScalar));
            append(&b->getAngularVelocity(), 3 * sizeof(btScalar));
        }
        return bits;
    }

private:
    btRigidBody* Add(std::unique_ptr<btCollisionShape> shape, btScalar mass, const btVector3& at) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
        info.m_startWorldTransform.setOrigin(at);
        info.m_friction = 0.8f;
        auto body = std::make_unique<btRigidBody>(info);
        if (mass > 0) {
            body->setLinearFactor(btVector3(1, 1, 0));
            body->setAngularFactor(btVector3(0, 0, 1));
        }
        _world.addRigidBody(body.get());
        _shapes.push_back(std::move(shape));
        _bodies.push_back(std::move(body));
        return _bodies.back().get();
    }

    // The engine's planar hinge: the frame's x along the world's z, the two in-plane directions
    // locked, the turn limited and driven by a motor.
    void Hinge(btRigidBody& parent, btRigidBody& child, const btVector3& at) {
        const btMatrix3x3 basis(0, 1, 0, 0, 0, 1, 1, 0, 0);  // columns: z, x, y
        const btTransform world(basis, at);
        auto c = std::make_unique<btGeneric6DofSpring2Constraint>(
            child, parent, child.getWorldTransform().inverse() * world,
            parent.getWorldTransform().inverse() * world);
        c->setLimit(0, 1, -1);  // free along the world's z
        c->setLimit(1, 0, 0);
        c->setLimit(2, 0, 0);
        c->setLimit(3, -1.2f, 0.9f);
        c->setLimit(4, 1, -1);
        c->setLimit(5, 1, -1);
        c->enableMotor(3, true);
        c->setMaxMotorForce(3, 40);
        c->setOverrideNumSolverIterations(8);
        _world.addConstraint(c.get(), true);
        _joints.push_back(std::move(c));
    }

    btDefaultCollisionConfiguration _config;
    btCollisionDispatcher _dispatcher;
    btDbvtBroadphase _broadphase;
    std::unique_ptr<btConstraintSolver> _solver;
    btDiscreteDynamicsWorld _world;
    std::vector<std::unique_ptr<btCollisionShape>> _shapes;
    std::vector<std::unique_ptr<btRigidBody>> _bodies;
    std::vector<std::unique_ptr<btGeneric6DofSpring2Constraint>> _joints;
    btRigidBody* _hip = nullptr;
};

// Step by step, every body ends with the bits Bullet's own solver gives it: planar bodies through
// the planar passes, and a scene with a body free to turn every way through Bullet's.
TEST(PlanarSolverTest, GivesBulletsBitsStepByStep) {
    for (const bool planar : {true, false}) {
        SCOPED_TRACE(planar ? "all planar" : "a ball free to turn");
        Scene bullet(std::make_unique<btSequentialImpulseConstraintSolver>(), planar);
        Scene ours(std::make_unique<engine::detail::PlanarSolver>(), planar);
        for (int step = 0; step < 400; ++step) {
            bullet.Step(step);
            ours.Step(step);
            ASSERT_EQ(bullet.State(), ours.State()) << "step " << step;
        }
    }
}

}  // namespace
