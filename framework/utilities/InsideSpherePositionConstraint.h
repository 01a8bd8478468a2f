#pragma once
// Keeps bodies within `_width` of an anchor body.

#include "engine/math/Color.h"
#include "engine/physics/Rigidbody.h"
#include "framework/utilities/AbstractPositionConstraint.h"

namespace KelvoGames {

class InsideSpherePositionConstraint : public AbstractPositionConstraint {
    ENGINE_COMPONENT(InsideSpherePositionConstraint)

    InsideSpherePositionConstraint() = default;

    engine::Rigidbody* anchor() const { return _rigidbody.Get(); }
    void SetAnchor(engine::Rigidbody* body) { _rigidbody = body; }

    // Without an anchor nothing is violated.
    bool ConstraintFunction(engine::Vector3 position, engine::Vector3& diff) override;

protected:
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Color _gizmoColor = engine::Color::green();
};

}  // namespace KelvoGames
