#pragma once
// VirtualCamera: a camera pose the CameraBrain on the real camera can take. Each frame, after the
// updates, it moves its own object: to `follow`'s position plus `followOffset` when it follows
// something, turned to look at `lookAt` when it looks at something (otherwise it keeps its
// rotation). Its lens (field of view, orthographic size) is handed to the camera with the pose.
// Among active and enabled virtual cameras the brain shows the highest `priority`; of equal
// priorities, the one enabled last.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class VirtualCamera : public Behaviour {
    ENGINE_COMPONENT(VirtualCamera)

    int priority = 10;
    Ref<Transform> follow;
    Ref<Transform> lookAt;
    Vector3 followOffset{0, 0, -10};
    float fieldOfView = 60;
    float orthographicSize = 5;

    // Where the camera should be now (follow and look-at applied).
    Vector3 DesiredPosition() const;
    Quaternion DesiredRotation(Vector3 fromPosition) const;
    // The pose is brought up to date (the frame does it after the updates).
    void UpdatePose();

    // The live camera: highest priority, then most recently enabled; null when none.
    static VirtualCamera* Highest();

    int ExecutionOrder() const override { return 1500; }
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override { UpdatePose(); }
};

}  // namespace engine
