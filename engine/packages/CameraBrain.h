#pragma once
// CameraBrain: on the real camera (normally the main camera), shows the live virtual camera
// (VirtualCamera::Highest). When the live camera changes it blends from where the camera is to
// the new one over `blendSeconds` with an ease-in-out curve (position, rotation and lens); the
// first live camera, or a blend time of 0, is a cut. A change during a blend starts a new blend
// from the pose reached so far. Runs after the virtual cameras have moved, in scaled time unless
// `ignoreTimeScale`.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/packages/VirtualCamera.h"

namespace engine {

class CameraBrain : public Behaviour {
    ENGINE_COMPONENT(CameraBrain)

    float blendSeconds = 2;
    bool ignoreTimeScale = false;
    // (new live camera, previous one); raised when the live camera changes.
    Event<VirtualCamera*, VirtualCamera*> cameraActivated;

    VirtualCamera* activeVirtualCamera() const { return _live.Get(); }
    bool isBlending() const { return _blending; }
    // 0 at the start of a blend, 1 at its end (1 when not blending).
    float blendWeight() const;

    // Brings the camera up to date (the frame does it after the virtual cameras moved).
    void UpdateCamera(float deltaTime);

    int ExecutionOrder() const override { return 2000; }
    void LateUpdate() override;

private:
    struct Pose {
        Vector3 position;
        Quaternion rotation;
        float fieldOfView = 60;
        float orthographicSize = 5;
    };
    Pose CurrentPose() const;
    void Apply(const Pose& pose);

    Ref<VirtualCamera> _live;
    bool _blending = false;
    float _blendTime = 0;
    Pose _from;
};

}  // namespace engine
