#pragma once
// Keeps bodies within `_width` of the curve.

#include "framework/utilities/AbstractSplinePositionConstraint.h"

namespace KelvoGames {

class InsideSplinePositionConstraint : public AbstractSplinePositionConstraint {
    ENGINE_COMPONENT(InsideSplinePositionConstraint)

    InsideSplinePositionConstraint() = default;
    // Violated when the squared distance to the curve is greater than `_width`².
    bool ConstraintFunction(engine::Vector3 position, engine::Vector3& diff) override;
};

}  // namespace KelvoGames
