#pragma once
// Keeps bodies at least `_width` away from the curve.

#include "framework/utilities/AbstractSplinePositionConstraint.h"

namespace KelvoGames {

class OutsideSplinePositionConstraint : public AbstractSplinePositionConstraint {
    ENGINE_COMPONENT(OutsideSplinePositionConstraint)

    OutsideSplinePositionConstraint() = default;
    // Violated when the squared distance to the curve is less than `_width`².
    bool ConstraintFunction(engine::Vector3 position, engine::Vector3& diff) override;
};

}  // namespace KelvoGames
