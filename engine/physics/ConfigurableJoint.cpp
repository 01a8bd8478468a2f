/*
 * Translates the authored motions and limits, in degrees for turns, into the per-axis ranges of a
 * JointDescription, in radians. Changing the secondary axis reports a frame change, while the
 * public limit fields need ApplySettings.
 */
#include "engine/physics/ConfigurableJoint.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

JointAxisRange Range(ConfigurableJointMotion motion, float lower, float upper) {
    switch (motion) {
        case ConfigurableJointMotion::Locked: return JointAxisRange::Locked();
        case ConfigurableJointMotion::Free: return JointAxisRange::Free();
        case ConfigurableJointMotion::Limited: break;
    }
    // Sorting matters because lower > upper means free: limits entered as 30 and -10 become -10 to
    // 30 instead of releasing the axis. A limit of zero gives the same range as Locked.
    return {std::min(lower, upper), std::max(lower, upper)};
}

}  // namespace

void ConfigurableJoint::SetSecondaryAxis(Vector3 local) {
    _secondaryAxis = local;
    FrameChanged();
}

JointDescription ConfigurableJoint::Describe() const {
    JointDescription d;
    float limit = std::abs(linearLimit);
    d.linear[0] = Range(xMotion, -limit, limit);
    d.linear[1] = Range(yMotion, -limit, limit);
    d.linear[2] = Range(zMotion, -limit, limit);
    // Clamps in degrees before converting, so a y limit of 120 is held to 89.9 on both sides.
    auto rad = [](float degrees, float bound) { return Mathf::Clamp(degrees, -bound, bound) * Mathf::Deg2Rad; };
    d.angular[0] = Range(angularXMotion, rad(lowAngularXLimit, 180), rad(highAngularXLimit, 180));
    // The middle turn of the frame cannot reach a right angle.
    float y = std::abs(angularYLimit);
    d.angular[1] = Range(angularYMotion, rad(-y, 89.9f), rad(y, 89.9f));
    float z = std::abs(angularZLimit);
    d.angular[2] = Range(angularZMotion, rad(-z, 180), rad(z, 180));
    return d;
}

}  // namespace engine
