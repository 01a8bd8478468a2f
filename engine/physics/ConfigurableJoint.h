#pragma once
#include "engine/physics/Joint.h"

namespace engine {

enum class ConfigurableJointMotion { Locked, Limited, Free };

// Each of the three moves and three turns of the joint frame is locked, limited or free. Limited
// moves stay within `linearLimit` of the anchor; limited turns within their angle limits (degrees).
// The y turn is kept within ±89.9°.
class ConfigurableJoint final : public Joint {
    ENGINE_COMPONENT(ConfigurableJoint)

    ConfigurableJoint() = default;

    ConfigurableJointMotion xMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion yMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion zMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularXMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularYMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularZMotion = ConfigurableJointMotion::Free;
    float linearLimit = 0;
    float lowAngularXLimit = 0;
    float highAngularXLimit = 0;
    float angularYLimit = 0;
    float angularZLimit = 0;

    Vector3 secondaryAxis() const { return _secondaryAxis; }
    void SetSecondaryAxis(Vector3 local);
    // Call after changing the motions or limits of a joint already in the simulation.
    void ApplySettings() { SettingsChanged(); }

protected:
    JointDescription Describe() const override;
    Vector3 SecondaryAxis() const override { return _secondaryAxis; }

private:
    Vector3 _secondaryAxis{0, 1, 0};
};

}  // namespace engine
