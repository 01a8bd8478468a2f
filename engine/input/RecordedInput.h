#pragma once
// RecordedInput: an input source that plays back what a sink wrote down, frame by frame. Each
// frame's pointer events and key changes are fed at the platform-events point of the frame with
// the same index (Time::frameCount() as the frame starts, so 0 is the first frame of a run), in the
// order they were received, so the input state and the UI see exactly what they saw then.
// Pointers are fed as InputSystem::Pointer takes them, so the same pointer ids are handed out again.

#include <cstddef>
#include <vector>

#include "engine/input/InputSource.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

struct RecordedFrame {
    int frame = 0;
    std::vector<PointerEvent> pointers;  // screen pixels, origin bottom-left
    std::vector<KeyChange> keys;
};

class RecordedInput final : public InputSource {
public:
    // `frames` in increasing frame order.
    explicit RecordedInput(std::vector<RecordedFrame> frames) : _frames(std::move(frames)) {}

    void Pump(InputSystem& input) override;

private:
    std::vector<RecordedFrame> _frames;
    size_t _next = 0;
};

}  // namespace engine
