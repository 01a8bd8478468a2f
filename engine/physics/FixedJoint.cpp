/*
 * Describes a joint with all six axes locked, leaving motor and spring off.
 */
#include "engine/physics/FixedJoint.h"

namespace engine {

JointDescription FixedJoint::Describe() const {
    JointDescription d;
    for (int i = 0; i < 3; ++i) d.linear[i] = d.angular[i] = JointAxisRange::Locked();
    return d;
}

}  // namespace engine
