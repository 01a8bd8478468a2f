/*
 * Tests squared distances, so no square root is needed; a body exactly `_width` away still passes.
 */
#include "framework/utilities/InsideSplinePositionConstraint.h"

namespace KelvoGames {

bool InsideSplinePositionConstraint::ConstraintFunction(engine::Vector3 position, engine::Vector3& diff) {
    return OffsetFromCurve(position, diff) && diff.sqrMagnitude() > _width * _width;
}

}  // namespace KelvoGames
