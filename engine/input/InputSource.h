#pragma once

namespace engine {

class InputSystem;

// Where input comes from: each frame the input system asks its source to report what happened
// since the last frame through the InputSystem's feed calls.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void Pump(InputSystem& input) = 0;
};

}  // namespace engine
