#pragma once
// A joint as Bullet's six-axis constraint, which works out less each step when only its first axis
// may turn, as every hinge does (the other two turns free of limits, motors and springs, because no
// body of a planar hinge can move along them): their Euler angles and axes feed no solver row, so
// they are left out, and the frame's inverse is found once for the distance and the angle instead
// of twice. What is worked out is worked out as Bullet does, so the rows come out with the same
// bits. Any other joint takes the constraint's own way.

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

namespace engine::detail {

class JointConstraint final : public btGeneric6DofSpring2Constraint {
public:
    using btGeneric6DofSpring2Constraint::btGeneric6DofSpring2Constraint;

    void getInfo1(btConstraintInfo1* info) override;

private:
    bool OnlyFirstAxisTurns() const;
    // Bullet's calculateTransforms for such a joint, without what no row reads (the other two
    // axes' angles and directions, which keep their last full values).
    void CalculateFirstAxisTransforms();
};

}  // namespace engine::detail
