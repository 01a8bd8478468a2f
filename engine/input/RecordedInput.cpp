/*
 * Replays recorded input by moving a cursor forward through the frame list, feeding at most one
 * entry per call, its pointer events before its key changes.
 */
#include "engine/input/RecordedInput.h"

#include "engine/input/InputSystem.h"
#include "engine/time/Time.h"

namespace engine {

void RecordedInput::Pump(InputSystem& input) {
    const int frame = Time::frameCount();
    while (_next < _frames.size() && _frames[_next].frame < frame) ++_next;
    // In a gap the cursor waits.
    if (_next == _frames.size() || _frames[_next].frame != frame) return;
    const RecordedFrame& recorded = _frames[_next++];
    for (const PointerEvent& e : recorded.pointers) input.Pointer(e.kind, e.pointerId, e.position);
    for (const KeyChange& k : recorded.keys) input.Key(k.key, k.down);
}

}  // namespace engine
