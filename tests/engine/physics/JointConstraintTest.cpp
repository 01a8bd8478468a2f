#include "engine/physics/JointConstraint.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace {

using engine::detail::JointConstraint;

struct Rows {
    int count = 0;
    std::vector<btSolverConstraint> rows;
    btScalar angle = 0;
    btVector3 axis;
};

// A joint's solver rows for bodies at the given poses, as Bullet's solver asks for them.
Rows RowsOf(btGeneric6DofSpring2Constraint& c) {
    Rows out;
    btTypedConstraint::btConstraintInfo1 info1;
    c.getInfo1(&info1);
    out.count = info1.m_numConstraintRows;
    out.rows.resize(size_t(out.count));
    if (out.count > 0) {
        std::memset(static_cast<void*>(out.rows.data()), 0, out.rows.size() * sizeof(btSolverConstraint));
        btTypedConstraint::btConstraintInfo2 info2;
        info2.fps = 50;
        info2.erp = 0.2f;
        btSolverConstraint& first = out.rows.front();
        info2.m_J1linearAxis = first.m_contactNormal1;
        info2.m_J1angularAxis = first.m_relpos1CrossNormal;
        info2.m_J2linearAxis = first.m_contactNormal2;
        info2.m_J2angularAxis = first.m_relpos2CrossNormal;
        info2.rowskip = sizeof(btSolverConstraint) / sizeof(btScalar);
        info2.m_constraintError = &first.m_rhs;
        info2.cfm = &first.m_cfm;
        info2.m_lowerLimit = &first.m_lowerLimit;
        info2.m_upperLimit = &first.m_upperLimit;
        info2.m_damping = 1;
        info2.m_numIterations = 10;
        c.getInfo2(&info2);
    }
    out.angle = c.getAngle(0);
    out.axis = c.getAxis(0);
    return out;
}

bool SameBits(const Rows& a, const Rows& b) {
    return a.count == b.count &&
           std::memcmp(a.rows.data(), b.rows.data(), a.rows.size() * sizeof(btSolverConstraint)) == 0 &&
           std::memcmp(&a.angle, &b.angle, sizeof a.angle) == 0 &&
           std::memcmp(&a.axis, &b.axis, 3 * sizeof(btScalar)) == 0;
}

// The engine's hinge set up on a constraint: free along the frame's x, locked along y and z, the
// turn about x limited and driven; `secondTurnLimited` also limits the turn about y, which only
// the constraint's own way handles.
void SetUpHinge(btGeneric6DofSpring2Constraint& c, bool secondTurnLimited) {
    c.setLimit(0, 1, -1);
    c.setLimit(1, 0, 0);
    c.setLimit(2, 0, 0);
    c.setLimit(3, -1.1f, 0.9f);
    c.setLimit(4, secondTurnLimited ? -0.3f : 1, secondTurnLimited ? 0.3f : -1);
    c.setLimit(5, 1, -1);
    c.enableMotor(3, true);
    c.setTargetVelocity(3, 1.5f);
    c.setMaxMotorForce(3, 30);
}

btQuaternion RandomTurn(std::mt19937& random) {
    std::normal_distribution<float> n;
    btQuaternion q(n(random), n(random), n(random), n(random));
    return q.normalized();
}

// Over bodies and frames turned every way (and frames a quarter turn apart about y, where the
// Euler angles take their other branches), the leaner transforms give every row, the angle and
// the axis with the bits of Bullet's own constraint; a joint whose second turn is limited too
// takes Bullet's way.
TEST(JointConstraintTest, RowsHaveTheBitsOfBulletsConstraint) {
    btCapsuleShape shape(0.2f, 0.5f);
    btVector3 inertia;
    shape.calculateLocalInertia(1, inertia);
    btRigidBody a(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, &shape, inertia));
    btRigidBody b(btRigidBody::btRigidBodyConstructionInfo(2, nullptr, &shape, inertia));
    std::mt19937 random(7);
    std::uniform_real_distribution<float> u(-1, 1);
    // Made once: each case moves the bodies after setting the frames, so nothing is left over
    // from a full working-out at the same poses.
    btGeneric6DofSpring2Constraint bullet[2] = {
        {a, b, btTransform::getIdentity(), btTransform::getIdentity()},
        {a, b, btTransform::getIdentity(), btTransform::getIdentity()}};
    JointConstraint ours[2] = {{a, b, btTransform::getIdentity(), btTransform::getIdentity()},
                               {a, b, btTransform::getIdentity(), btTransform::getIdentity()}};
    for (int limited = 0; limited < 2; ++limited) {
        SetUpHinge(bullet[limited], limited == 1);
        SetUpHinge(ours[limited], limited == 1);
    }
    for (int i = 0; i < 300; ++i) {
        btTransform frameA(RandomTurn(random), btVector3(u(random), u(random), u(random)) * 0.3f);
        btTransform frameB(RandomTurn(random), btVector3(u(random), u(random), u(random)) * 0.3f);
        btTransform poseA(RandomTurn(random), btVector3(u(random), u(random), u(random)));
        btTransform poseB(RandomTurn(random), btVector3(u(random), u(random), u(random)));
        if (i % 10 == 0) {
            // B's frame exactly a quarter turn about A's frame's y, either way (all the other
            // turns left out, so that the relative frame comes out exact).
            frameA = frameB = poseA = btTransform::getIdentity();
            btMatrix3x3 turn(0, 0, 1, 0, 1, 0, -1, 0, 0);
            if (i % 20 == 0) turn = turn.transpose();
            poseB = btTransform(turn, btVector3(0.1f, 0.2f, 0));
        }
        for (int limited = 0; limited < 2; ++limited) {
            bullet[limited].setFrames(frameA, frameB);
            ours[limited].setFrames(frameA, frameB);
        }
        a.setWorldTransform(poseA);
        b.setWorldTransform(poseB);
        a.setLinearVelocity({u(random), u(random), u(random)});
        a.setAngularVelocity({u(random), u(random), u(random)});
        b.setLinearVelocity({u(random), u(random), u(random)});
        b.setAngularVelocity({u(random), u(random), u(random)});
        for (int limited = 0; limited < 2; ++limited)
            for (int step = 0; step < 2; ++step)  // the second with the first's limit state
                ASSERT_TRUE(SameBits(RowsOf(bullet[limited]), RowsOf(ours[limited])))
                    << "case " << i << (limited ? ", second turn limited" : "") << ", step " << step;
    }
}

}  // namespace
