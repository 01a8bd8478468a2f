#include "engine/physics/JointConstraint.h"

namespace engine::detail {

bool JointConstraint::OnlyFirstAxisTurns() const {
    if (m_rotateOrder != RO_XYZ) return false;
    for (int i = 1; i < 3; ++i) {
        const btRotationalLimitMotor2& turn = m_angularLimits[i];
        if (turn.m_loLimit <= turn.m_hiLimit || turn.m_enableMotor || turn.m_enableSpring) return false;
    }
    return true;
}

namespace {

// The rows Bullet gives one axis: two for a limited range (one a bound), one for a locked axis,
// one more each for a motor and a spring.
int RowsOf(int currentLimit, bool motor, bool spring) {
    return (currentLimit == 4 ? 2 : currentLimit != 0 ? 1 : 0) + (motor ? 1 : 0) + (spring ? 1 : 0);
}

}  // namespace

// Bullet's getInfo1, on the leaner transforms.
void JointConstraint::getInfo1(btConstraintInfo1* info) {
    if (!OnlyFirstAxisTurns()) return btGeneric6DofSpring2Constraint::getInfo1(info);
    CalculateFirstAxisTransforms();
    info->m_numConstraintRows = 0;
    info->nub = 0;
    for (int i = 0; i < 3; i++)
        info->m_numConstraintRows += RowsOf(m_linearLimits.m_currentLimit[i], m_linearLimits.m_enableMotor[i],
                                            m_linearLimits.m_enableSpring[i]);
    for (int i = 0; i < 3; i++) {
        testAngularLimitMotor(i);  // the free axes only learn that they are free
        const btRotationalLimitMotor2& turn = m_angularLimits[i];
        info->m_numConstraintRows += RowsOf(turn.m_currentLimit, turn.m_enableMotor, turn.m_enableSpring);
    }
}

void JointConstraint::CalculateFirstAxisTransforms() {
    m_calculatedTransformA = m_rbA.getCenterOfMassTransform() * m_frameInA;
    m_calculatedTransformB = m_rbB.getCenterOfMassTransform() * m_frameInB;

    // The distance, in A's frame; Bullet inverts the frame again for the angle.
    const btMatrix3x3 inverseA = m_calculatedTransformA.getBasis().inverse();
    m_calculatedLinearDiff = m_calculatedTransformB.getOrigin() - m_calculatedTransformA.getOrigin();
    m_calculatedLinearDiff = inverseA * m_calculatedLinearDiff;
    for (int i = 0; i < 3; i++) {
        m_linearLimits.m_currentLinearDiff[i] = m_calculatedLinearDiff[i];
        m_linearLimits.testLimitValue(i, m_calculatedLinearDiff[i]);
    }

    // The first Euler angle of B's frame in A's: the elements of the relative frame it reads,
    // each as the product of the two matrices works it out.
    const btMatrix3x3& b = m_calculatedTransformB.getBasis();
    const btScalar r20 = b.tdotx(inverseA[2]);
    if (r20 < btScalar(1.0f) && r20 > btScalar(-1.0f))
        m_calculatedAxisAngleDiff[0] = btAtan2(-b.tdoty(inverseA[2]), b.tdotz(inverseA[2]));
    else if (r20 < btScalar(1.0f))
        m_calculatedAxisAngleDiff[0] = -btAtan2(b.tdoty(inverseA[0]), b.tdoty(inverseA[1]));
    else
        m_calculatedAxisAngleDiff[0] = btAtan2(b.tdoty(inverseA[0]), b.tdoty(inverseA[1]));

    // The first axis, from the line of nodes.
    const btVector3 axis0 = m_calculatedTransformB.getBasis().getColumn(0);
    const btVector3 axis2 = m_calculatedTransformA.getBasis().getColumn(2);
    const btVector3 nodes = axis2.cross(axis0);
    m_calculatedAxis[0] = nodes.cross(axis2);
    m_calculatedAxis[0].normalize();

    const btScalar miA = getRigidBodyA().getInvMass();
    const btScalar miB = getRigidBodyB().getInvMass();
    m_hasStaticBody = (miA < SIMD_EPSILON) || (miB < SIMD_EPSILON);
    const btScalar miS = miA + miB;
    m_factA = miS > btScalar(0.f) ? miB / miS : btScalar(0.5f);
    m_factB = btScalar(1.0f) - m_factA;
}

}  // namespace engine::detail
