#pragma once
// Holds bodies exactly `_width` from the curve, so it corrects nearly every step.

#include "framework/utilities/AbstractSplinePositionConstraint.h"

namespace KelvoGames {

class OnSplinePositionConstraint : public AbstractSplinePositionConstraint {
    ENGINE_COMPONENT(OnSplinePositionConstraint)

    OnSplinePositionConstraint() = default;
    // Violated when the squared distance to the curve is different from `_width`².
    bool ConstraintFunction(engine::Vector3 position, engine::Vector3& diff) override;
};

}  // namespace KelvoGames
