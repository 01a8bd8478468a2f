/*
 * Reports no violation when OffsetFromCurve returns false, nor for a body exactly `_width` away.
 */
#include "framework/utilities/OutsideSplinePositionConstraint.h"

namespace KelvoGames {

bool OutsideSplinePositionConstraint::ConstraintFunction(engine::Vector3 position, engine::Vector3& diff) {
    return OffsetFromCurve(position, diff) && diff.sqrMagnitude() < _width * _width;
}

}  // namespace KelvoGames
