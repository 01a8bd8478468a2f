/*
 * Builds each tween from a getter and a setter lambda around a raw Transform pointer, handed to
 * Tween::To with the end value and the length. The start is read through the getter when the tween
 * starts, not in the call here, so settings chained onto the returned tween still count.
 * OnTransform then ties the tween to the object its lambdas point at, which a new transform tween
 * must do as well. The time scale belongs to no transform, so its tweens share a static object as
 * their target.
 */
#include "engine/tween/Tweens.h"

#include "engine/time/Time.h"

namespace engine {
namespace {
// The transform is only touched while it lives: the target check runs before every update.
Tween OnTransform(Tween tween, Transform& transform) { return tween.SetTarget(&transform); }

// Blends the three angles as plain numbers, so going from 0 to 360 passes 180 halfway and makes a
// full turn. The returned tween has no target yet; callers must pass it through OnTransform, or
// nothing ties it to the life of the captured transform.
Tween EulerTween(Transform& transform, Vector3 endEuler, float seconds, bool local) {
    Transform* t = &transform;
    if (local)
        return Tween::To([t] { return t->localEulerAngles(); }, [t](Vector3 e) { t->SetLocalEulerAngles(e); },
                         endEuler, seconds);
    return Tween::To([t] { return t->eulerAngles(); }, [t](Vector3 e) { t->SetEulerAngles(e); }, endEuler, seconds);
}
}  // namespace

Tween Tweens::Move(Transform& transform, Vector3 end, float seconds) {
    Transform* t = &transform;
    return OnTransform(Tween::To([t] { return t->position(); }, [t](Vector3 p) { t->SetPosition(p); }, end, seconds),
                       transform);
}

Tween Tweens::LocalMove(Transform& transform, Vector3 end, float seconds) {
    Transform* t = &transform;
    return OnTransform(
        Tween::To([t] { return t->localPosition(); }, [t](Vector3 p) { t->SetLocalPosition(p); }, end, seconds),
        transform);
}

Tween Tweens::MoveBy(Transform& transform, Vector3 offset, float seconds) {
    // Setting this after Move is early enough, because the end is resolved when the tween starts:
    // from x = 2 with an offset of 3 it ends at 5.
    return Move(transform, offset, seconds).SetRelative();
}

Tween Tweens::LocalMoveBy(Transform& transform, Vector3 offset, float seconds) {
    return LocalMove(transform, offset, seconds).SetRelative();
}

Tween Tweens::Rotate(Transform& transform, Vector3 endEuler, float seconds, RotateMode mode) {
    if (mode == RotateMode::FastBeyond360) return OnTransform(EulerTween(transform, endEuler, seconds, false), transform);
    // A quaternion keeps no count of turns: from no rotation, an end of 360 degrees does not turn
    // at all and 270 is reached by going 90 the other way.
    return RotateQuaternion(transform, Quaternion::Euler(endEuler), seconds);
}

Tween Tweens::LocalRotate(Transform& transform, Vector3 endEuler, float seconds, RotateMode mode) {
    if (mode == RotateMode::FastBeyond360) return OnTransform(EulerTween(transform, endEuler, seconds, true), transform);
    return LocalRotateQuaternion(transform, Quaternion::Euler(endEuler), seconds);
}

Tween Tweens::RotateQuaternion(Transform& transform, Quaternion end, float seconds) {
    Transform* t = &transform;
    return OnTransform(Tween::To([t] { return t->rotation(); }, [t](Quaternion q) { t->SetRotation(q); }, end, seconds),
                       transform);
}

Tween Tweens::LocalRotateQuaternion(Transform& transform, Quaternion end, float seconds) {
    Transform* t = &transform;
    return OnTransform(
        Tween::To([t] { return t->localRotation(); }, [t](Quaternion q) { t->SetLocalRotation(q); }, end, seconds),
        transform);
}

Tween Tweens::Scale(Transform& transform, Vector3 end, float seconds) {
    Transform* t = &transform;
    return OnTransform(
        Tween::To([t] { return t->localScale(); }, [t](Vector3 s) { t->SetLocalScale(s); }, end, seconds), transform);
}

namespace {
// Lives for the run: the time scale has no scene object of its own to carry its tweens.
const Object& TimeScaleTarget() {
    // A static local keeps one address for the whole run, so tweens started at different times
    // share the target that KillTimeScale looks for.
    static const Object target("TimeScale");
    return target;
}
}  // namespace

Tween Tweens::TimeScale(float end, float seconds) {
    return Tween::To([] { return Time::timeScale(); }, [](float s) { Time::SetTimeScale(s); }, end, seconds)
        .SetTarget(&TimeScaleTarget());
}

int Tweens::KillTimeScale() {
    return Tween::Kill(&TimeScaleTarget());
}

}  // namespace engine
