#pragma once
// The region is a tube of radius `_width` around a spline curve; the reference point is the point
// of the curve nearest to the body.

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/packages/Spline.h"
#include "framework/utilities/AbstractPositionConstraint.h"

namespace KelvoGames {

class AbstractSplinePositionConstraint : public AbstractPositionConstraint {
public:
    engine::Spline* spline() const { return _splineComputer.Get(); }
    void SetSpline(engine::Spline* spline) { _splineComputer = spline; }

protected:
    AbstractSplinePositionConstraint() = default;
    AbstractSplinePositionConstraint(const AbstractSplinePositionConstraint&) = default;

    // Offset of `position` from the nearest point of the curve, ignored axes cleared; false
    // without a curve.
    bool OffsetFromCurve(engine::Vector3 position, engine::Vector3& diff) const;

    engine::Ref<engine::Spline> _splineComputer;
    engine::Color _gizmoColor = engine::Color::green();
    int _gizmoSampleCount = 100;
};
}  // namespace KelvoGames
