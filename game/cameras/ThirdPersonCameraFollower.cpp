/*
 * Moves the camera behind the target through Follow, run from LateUpdate. A smoothed heading turns
 * the offset, the position eases toward the resulting point, and the view turns from there toward
 * the shifted anchor. `_newTargetRotation` and `_velocity` carry over between frames, so Reset
 * clears the velocity and takes the heading afresh when it restores the starting pose.
 */
#include "game/cameras/ThirdPersonCameraFollower.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

using namespace engine;

void ThirdPersonCameraFollower::Awake() {
    if (_target) _newTargetRotation = _target->rotation();
    _initialPosition = transform().position();
    _initialRotation = transform().rotation();
}

void ThirdPersonCameraFollower::Reset() {
    if (_target) _newTargetRotation = _target->rotation();
    _velocity = Vector3::zero();
    transform().SetPositionAndRotation(_initialPosition, _initialRotation);
}

void ThirdPersonCameraFollower::Follow() {
    if (!_target) return;
    const Transform& target = *_target;
    const Vector3 p = target.position();
    const Vector3 anchor = p + target.right() * _shift.x + target.forward() * _shift.z + target.up() * _shift.y;

    _newTargetRotation = Quaternion::Slerp(_newTargetRotation, target.rotation(), _rotationalFollow);
    // Only yaw is kept, so a target that pitches or rolls does not tilt the offset.
    _newTargetRotation = Quaternion::Euler(0, _newTargetRotation.eulerAngles().y, 0);
    const Vector3 o = _newTargetRotation * _offset;

    const float dt = Time::deltaTime();
    const Vector3 current = transform().position();
    // The lower bound wins when the band is inverted.
    const float heightGoal = std::max(std::min(anchor.y + o.y, p.y + _minMaxY.max), p.y + _minMaxY.min);
    Vector3 next;
    next.x = Mathf::SmoothDamp(current.x, anchor.x + o.x, _velocity.x, _smoothDampXZ, Mathf::Infinity, dt);
    next.y = Mathf::SmoothDamp(current.y, heightGoal, _velocity.y, _smoothDampY, Mathf::Infinity, dt);
    next.z = Mathf::SmoothDamp(current.z, anchor.z + o.z, _velocity.z, _smoothDampXZ, Mathf::Infinity, dt);

    const Quaternion look = Quaternion::LookRotation(anchor - next + Vector3(0, _lookAtOffset, 0));
    const Vector3 c = transform().rotation().eulerAngles();
    const Vector3 l = look.eulerAngles();
    // `q1` takes just the new roll and `q2` also the new yaw; pitch waits for the second blend.
    const Quaternion q1 = Quaternion::Euler(c.x, c.y, l.z);
    const Quaternion q2 = Quaternion::Euler(c.x, l.y, l.z);
    // At the default speeds and a frame of a sixtieth of a second, this covers about 60% of the
    // yaw, and the next blend about 15% of what remains.
    const Quaternion r1 = Quaternion::Slerp(q1, q2, 1 - std::exp(-dt * _rotationSpeedXZ));
    const Quaternion r2 = Quaternion::Slerp(r1, look, 1 - std::exp(-dt * _rotationSpeedY));
    transform().SetPositionAndRotation(next, r2);
}
