#pragma once
#include "engine/physics/Joint.h"

namespace engine {

// Angles in degrees, speeds in degrees per second.
struct JointLimits {
    float min = 0;
    float max = 0;
};
struct JointMotor {
    float targetVelocity = 0;
    float force = 0;
};
struct JointSpring {
    float spring = 0;
    float damper = 0;
    float targetPosition = 0;
};

// Turns about `axis` only.
class HingeJoint final : public Joint {
    ENGINE_COMPONENT(HingeJoint)

    HingeJoint() = default;

    bool useLimits() const { return _useLimits; }
    void SetUseLimits(bool use);
    JointLimits limits() const { return _limits; }
    void SetLimits(JointLimits limits);
    bool useMotor() const { return _useMotor; }
    void SetUseMotor(bool use);
    JointMotor motor() const { return _motor; }
    void SetMotor(JointMotor motor);
    bool useSpring() const { return _useSpring; }
    void SetUseSpring(bool use);
    JointSpring spring() const { return _spring; }
    void SetSpring(JointSpring spring);

    // Current angle about the axis from the built pose, in degrees (0 while not built).
    float angle() const;

protected:
    JointDescription Describe() const override;

private:
    bool _useLimits = false;
    JointLimits _limits;
    bool _useMotor = false;
    JointMotor _motor;
    bool _useSpring = false;
    JointSpring _spring;
};

}  // namespace engine
