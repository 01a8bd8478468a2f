#pragma once
#include "engine/physics/Joint.h"

namespace engine {

// Holds the two bodies in the pose they had when it was built.
class FixedJoint final : public Joint {
    ENGINE_COMPONENT(FixedJoint)

    FixedJoint() = default;

protected:
    JointDescription Describe() const override;
};

}  // namespace engine
