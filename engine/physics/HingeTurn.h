#pragma once
// Internal to engine/physics: the turn of a joint's body about the joint's hinge axis (its frame's
// x) against what it hangs on, from the two bodies' poses, in radians.

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <cmath>

namespace engine::detail {

// With M = B^T A the turn is atan2(M(2,1), M(1,1)). The constraint's own reading recomputes its
// whole frame set; this is read for many hinges every step.
inline float HingeTurn(const btGeneric6DofSpring2Constraint& c) {
    const btMatrix3x3& ra = c.getRigidBodyA().getCenterOfMassTransform().getBasis();
    const btMatrix3x3& rb = c.getRigidBodyB().getCenterOfMassTransform().getBasis();
    const btVector3 aY = ra * c.getFrameOffsetA().getBasis().getColumn(1);
    const btVector3 bY = rb * c.getFrameOffsetB().getBasis().getColumn(1);
    const btVector3 bZ = rb * c.getFrameOffsetB().getBasis().getColumn(2);
    return std::atan2(float(bZ.dot(aY)), float(bY.dot(aY)));
}

}  // namespace engine::detail
