#pragma once
// QuaternionUtil: rotation helpers for smoothing and integrating orientations. The smoothing uses
// the engine's critically damped SmoothDamp (no speed limit); the forms without a delta use the
// frame's scaled delta.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace KelvoGames {

class QuaternionUtil {
public:
    // The rotation from `from` to `to` the shorter way.
    static engine::Quaternion ShortestRotation(engine::Quaternion to, engine::Quaternion from);
    // Time derivative of a rotation turning at `AngVel` (radians per second): 0.5 * AngVel * Current.
    static engine::Quaternion AngVelToDeriv(engine::Quaternion Current, engine::Vector3 AngVel);
    static engine::Vector3 DerivToAngVel(engine::Quaternion Current, engine::Quaternion Deriv);
    // One explicit step, renormalised; all zeros if the result has (almost) no length.
    static engine::Quaternion IntegrateRotation(engine::Quaternion Rotation, engine::Vector3 AngularVelocity,
                                                float DeltaTime);

    // Smooths the four components towards `target` (flipped into the same hemisphere) and leaves
    // their rates of change in `deriv`. A frame of no time changes nothing.
    static engine::Quaternion SmoothDamp(engine::Quaternion rot, engine::Quaternion target,
                                         engine::Quaternion& deriv, float time);
    static engine::Quaternion SmoothDamp(engine::Quaternion rot, engine::Quaternion target,
                                         engine::Quaternion& deriv, float time, float deltaTime);
    // Smooths Euler angles in degrees, each the shorter way round.
    static engine::Quaternion SmoothDampQuaternion(engine::Quaternion current, engine::Quaternion target,
                                                   engine::Vector3& currentVelocity, float smoothTime);
    static engine::Vector3 SmoothDampEuler(engine::Vector3 current, engine::Vector3 target,
                                           engine::Vector3& currentVelocity, float smoothTime);
    static engine::Vector3 SmoothDampEuler(engine::Vector3 current, engine::Vector3 target,
                                           engine::Vector3& currentVelocity, float smoothTime,
                                           float deltaTime);
    static engine::Quaternion Multiply(engine::Quaternion input, float scalar) {
        return {input.x * scalar, input.y * scalar, input.z * scalar, input.w * scalar};
    }
};

}  // namespace KelvoGames
