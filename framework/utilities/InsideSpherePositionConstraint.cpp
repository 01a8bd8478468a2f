/*
 * Tests whether a body has left the sphere around the anchor body.
 */
#include "framework/utilities/InsideSpherePositionConstraint.h"

namespace KelvoGames {

bool InsideSpherePositionConstraint::ConstraintFunction(engine::Vector3 position, engine::Vector3& diff) {
    engine::Rigidbody* anchor = _rigidbody.Get();
    if (!anchor) {
        diff = engine::Vector3::zero();
        return false;
    }
    diff = WithoutIgnoredAxes(position - anchor->position());
    // Comparing squares avoids a square root; a body exactly on the boundary passes.
    return diff.sqrMagnitude() > _width * _width;
}

}  // namespace KelvoGames
