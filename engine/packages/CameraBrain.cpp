/*
 * Copies the pose and lens of the highest virtual camera to the object it sits on, either directly
 * or through a timed blend. UpdateCamera notices a change of live camera, stores the current pose
 * as the start, and then mixes it with the target on each call.
 */
#include "engine/packages/CameraBrain.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"

namespace engine {

float CameraBrain::blendWeight() const {
    // Returning early also avoids dividing by a zero duration.
    if (!_blending || blendSeconds <= 0) return 1;
    return Mathf::Clamp01(_blendTime / blendSeconds);
}

CameraBrain::Pose CameraBrain::CurrentPose() const {
    Pose p{transform().position(), transform().rotation()};
    if (auto* cam = GetComponent<Camera>()) {
        p.fieldOfView = cam->fieldOfView;
        p.orthographicSize = cam->orthographicSize;
    }
    return p;
}

void CameraBrain::Apply(const Pose& pose) {
    transform().SetPositionAndRotation(pose.position, pose.rotation);
    if (auto* cam = GetComponent<Camera>()) {
        cam->fieldOfView = pose.fieldOfView;
        cam->orthographicSize = pose.orthographicSize;
    }
}

void CameraBrain::LateUpdate() {
    UpdateCamera(ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void CameraBrain::UpdateCamera(float dt) {
    VirtualCamera* live = VirtualCamera::Highest();
    if (!live) return;
    if (live != _live.Get()) {
        VirtualCamera* previous = _live.Get();
        // A blend in progress counts even if the previous camera no longer exists, so losing it
        // midway does not cause a cut.
        bool hadOne = previous != nullptr || _blending;
        _live = live;
        _blending = hadOne && blendSeconds > 0;
        _blendTime = 0;
        _from = CurrentPose();
        cameraActivated.Raise(live, previous);
        dt = 0;  // the blend starts from the pose the camera has now
    }
    // Read afresh on every call, so a blend ends on a moving camera's present position.
    Pose target{live->transform().position(), live->transform().rotation(), live->fieldOfView,
                live->orthographicSize};
    if (!_blending) {
        Apply(target);
        return;
    }
    _blendTime += dt;
    float t = blendWeight();
    // A quarter of the time gives 0.0625 * 2.5, about 0.16 of the way; half gives exactly 0.5.
    float w = t * t * (3 - 2 * t);  // ease in and out
    Apply({Vector3::LerpUnclamped(_from.position, target.position, w),
           Quaternion::Slerp(_from.rotation, target.rotation, w),
           Mathf::LerpUnclamped(_from.fieldOfView, target.fieldOfView, w),
           Mathf::LerpUnclamped(_from.orthographicSize, target.orthographicSize, w)});
    if (t >= 1) _blending = false;
}

}  // namespace engine
