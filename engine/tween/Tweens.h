#pragma once
// Ready tweens of what the game animates. Each takes the transform (or the engine's time scale),
// sets the transform as the tween's target (so Tween::Kill(&transform) stops it, and it stops by
// itself once the transform is destroyed) and returns the started tween for more settings:
//
//   Tweens::LocalMove(transform, Vector3(0, 1, 0), 0.6f).SetRelative().SetLoops(-1, LoopType::Yoyo);
//   Tweens::Rotate(root, Vector3(0, 0, angle), 0.3f).SetEase(Ease::Linear);
//
// Material, sprite, image, text and slider tweens live with those components, on the same
// Tween::To core.

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace engine {

struct Tweens {
    // World and local position.
    static Tween Move(Transform& transform, Vector3 end, float seconds);
    static Tween LocalMove(Transform& transform, Vector3 end, float seconds);
    // Moves by an offset from where the transform is when the tween starts.
    static Tween MoveBy(Transform& transform, Vector3 offset, float seconds);
    static Tween LocalMoveBy(Transform& transform, Vector3 offset, float seconds);
    // World and local rotation to Euler angles in degrees; Fast takes the shortest way.
    static Tween Rotate(Transform& transform, Vector3 endEuler, float seconds, RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform& transform, Vector3 endEuler, float seconds,
                             RotateMode mode = RotateMode::Fast);
    static Tween RotateQuaternion(Transform& transform, Quaternion end, float seconds);
    static Tween LocalRotateQuaternion(Transform& transform, Quaternion end, float seconds);
    // Local scale, per axis or the same on all three.
    static Tween Scale(Transform& transform, Vector3 end, float seconds);
    static Tween Scale(Transform& transform, float end, float seconds) { return Scale(transform, Vector3(end, end, end), seconds); }
    // The engine's time scale. Runs on scaled time unless told otherwise with SetUpdate(true).
    // These tweens share one target, so that KillTimeScale stops every one of them.
    static Tween TimeScale(float end, float seconds);
    // Stops every running time-scale tween, leaving the time scale where it is; returns how many.
    static int KillTimeScale();
};

}  // namespace engine
