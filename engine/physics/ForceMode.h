#pragma once

namespace engine {

// How AddForce and AddTorque turn their vector into a change of motion over the next physics step.
enum class ForceMode {
    Force,           // newtons: scaled by the step and divided by the mass
    Acceleration,    // units per second squared: scaled by the step, mass ignored
    Impulse,         // newton-seconds: divided by the mass
    VelocityChange,  // added to the velocity as it is, mass ignored
};

}  // namespace engine
