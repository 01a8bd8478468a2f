/*
 * Applies drag each physics step to the body found in Awake.
 */
#include "framework/utilities/QuadraticDrag.h"

#include <cmath>

namespace KelvoGames {

void QuadraticDrag::Awake() { _rigidbody = GetComponent<engine::Rigidbody>(); }

void QuadraticDrag::FixedUpdate() {
    engine::Rigidbody* rb = _rigidbody.Get();
    if (!rb) return;
    engine::Vector3 v = rb->velocity();
    float speed2 = v.sqrMagnitude();
    if (speed2 <= 0.001f) return;
    // v carries one factor of speed and the root the other: speed 4 at 0.5 gives a deceleration of
    // 8.
    rb->AddForce(v * (-quadraticDrag * std::sqrt(speed2)), engine::ForceMode::Acceleration);
}

}  // namespace KelvoGames
