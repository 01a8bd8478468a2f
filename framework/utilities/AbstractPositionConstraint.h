#pragma once
// AbstractPositionConstraint: keeps the attached bodies inside, outside or on a region by handing
// each body's ConstraintSolver, every physics step, the velocity change that would carry the body
// to the region's boundary within one step, scaled by `_decay`. Ignored axes take no part in the
// test nor in the correction. Subclasses say what the region is.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "framework/utilities/ConstraintSolver.h"

namespace KelvoGames {

class AbstractPositionConstraint : public engine::Behaviour {
public:
    float width() const { return _width; }
    void SetWidth(float width) { _width = width; }
    float decay() const { return _decay; }
    void SetDecay(float decay) { _decay = decay; }
    void SetIgnoredAxes(bool x, bool y, bool z) {
        _ignoreX = x;
        _ignoreY = y;
        _ignoreZ = z;
    }

    // Whether a body at `position` violates the constraint; `diff` is its offset from the region's
    // reference point with the ignored axes set to 0.
    virtual bool ConstraintFunction(engine::Vector3 position, engine::Vector3& diff) = 0;

    void FixedUpdate() override;

    // Bodies the constraint acts on.
    std::vector<engine::Ref<ConstraintSolver>> attachedBodies;

protected:
    AbstractPositionConstraint() = default;
    AbstractPositionConstraint(const AbstractPositionConstraint&) = default;

    engine::Vector3 WithoutIgnoredAxes(engine::Vector3 v) const;

    float _width = 10;
    float _decay = 0.5f;
    bool _ignoreX = false;
    bool _ignoreY = false;
    bool _ignoreZ = false;
};

}  // namespace KelvoGames
