/*
 * Projects a position onto the spline and gives the offset from that point.
 */
#include "framework/utilities/AbstractSplinePositionConstraint.h"

namespace KelvoGames {

bool AbstractSplinePositionConstraint::OffsetFromCurve(engine::Vector3 position, engine::Vector3& diff) const {
    engine::Spline* spline = _splineComputer.Get();
    if (!spline) {
        diff = engine::Vector3::zero();
        return false;
    }
    // The projection uses all three axes; ignored ones are cleared only afterwards.
    diff = WithoutIgnoredAxes(position - spline->Project(position).position);
    return true;
}

}  // namespace KelvoGames
