/*
 * Converts between spin vectors and quaternion rates, and integrates or smooths rotations step by
 * step. The smoothing keeps no state here: the caller holds the rate and passes the same variable
 * back on each call. Quaternion smoothing works on the four components and renormalises, while the
 * Euler form damps three angles separately and rebuilds a rotation from them.
 */
#include "framework/utilities/QuaternionUtil.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

namespace KelvoGames {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

Quaternion QuaternionUtil::ShortestRotation(Quaternion to, Quaternion from) {
    // q and -q are the same rotation; a negative dot puts the pair in opposite hemispheres, and
    // without the flip the result would turn the long way round.
    if (Quaternion::Dot(to, from) < 0) from = Multiply(from, -1);
    return to * Quaternion::Inverse(from);
}

Quaternion QuaternionUtil::AngVelToDeriv(Quaternion Current, Vector3 AngVel) {
    const Quaternion spin{AngVel.x, AngVel.y, AngVel.z, 0};
    return Multiply(spin * Current, 0.5f);
}

Vector3 QuaternionUtil::DerivToAngVel(Quaternion Current, Quaternion Deriv) {
    // Undoes AngVelToDeriv: multiplying by the inverse of Current leaves half the spin in x, y and
    // z, hence the factor 2.
    const Quaternion r = Deriv * Quaternion::Inverse(Current);
    return {2 * r.x, 2 * r.y, 2 * r.z};
}

Quaternion QuaternionUtil::IntegrateRotation(Quaternion Rotation, Vector3 AngularVelocity, float DeltaTime) {
    const Quaternion d = AngVelToDeriv(Rotation, AngularVelocity);
    const Quaternion p{Rotation.x + d.x * DeltaTime, Rotation.y + d.y * DeltaTime,
                       Rotation.z + d.z * DeltaTime, Rotation.w + d.w * DeltaTime};
    const float length = std::sqrt(Quaternion::Dot(p, p));
    // Keeps the division below away from zero; the zero quaternion is no rotation, so a caller can
    // tell it from a real result.
    if (length <= 0.00001f) return {0, 0, 0, 0};
    return Multiply(p, 1 / length);
}

Quaternion QuaternionUtil::SmoothDamp(Quaternion rot, Quaternion target, Quaternion& deriv, float time) {
    return SmoothDamp(rot, target, deriv, time, engine::Time::deltaTime());
}

Quaternion QuaternionUtil::SmoothDamp(Quaternion rot, Quaternion target, Quaternion& deriv, float time,
                                      float deltaTime) {
    // The rates below divide by the delta.
    if (deltaTime <= 0) return rot;
    if (Quaternion::Dot(rot, target) <= 0) target = Multiply(target, -1);
    auto damp = [&](float current, float goal, float& rate) {
        return Mathf::SmoothDamp(current, goal, rate, time, Mathf::Infinity, deltaTime);
    };
    const Quaternion result =
        Quaternion::Normalize({damp(rot.x, target.x, deriv.x), damp(rot.y, target.y, deriv.y),
                               damp(rot.z, target.z, deriv.z), damp(rot.w, target.w, deriv.w)});
    // Normalising moves the components off the values damp returned, so the rates are taken again
    // from the step really made. They replace the ones damp wrote, and the next call starts from
    // them.
    deriv = {(result.x - rot.x) / deltaTime, (result.y - rot.y) / deltaTime, (result.z - rot.z) / deltaTime,
             (result.w - rot.w) / deltaTime};
    return result;
}

Quaternion QuaternionUtil::SmoothDampQuaternion(Quaternion current, Quaternion target,
                                                Vector3& currentVelocity, float smoothTime) {
    // The rate is kept per Euler axis in degrees per second, so it cannot be exchanged with the
    // deriv of SmoothDamp.
    return Quaternion::Euler(
        SmoothDampEuler(current.eulerAngles(), target.eulerAngles(), currentVelocity, smoothTime));
}

Vector3 QuaternionUtil::SmoothDampEuler(Vector3 current, Vector3 target, Vector3& currentVelocity,
                                        float smoothTime) {
    return SmoothDampEuler(current, target, currentVelocity, smoothTime, engine::Time::deltaTime());
}

Vector3 QuaternionUtil::SmoothDampEuler(Vector3 current, Vector3 target, Vector3& currentVelocity,
                                        float smoothTime, float deltaTime) {
    // SmoothDampAngle goes the shorter way in both directions (350 -> 10 turns +20, not -340).
    auto damp = [&](float c, float t, float& v) {
        return Mathf::SmoothDampAngle(c, t, v, smoothTime, Mathf::Infinity, deltaTime);
    };
    return {damp(current.x, target.x, currentVelocity.x), damp(current.y, target.y, currentVelocity.y),
            damp(current.z, target.z, currentVelocity.z)};
}

}  // namespace KelvoGames
