#include "engine/input/RecordedInput.h"

#include "engine/input/InputSystem.h"
#include "engine/time/Time.h"

namespace engine {

void RecordedInput::Pump(InputSystem& input) {
    const int frame = Time::frameCount();
    while (_next < _frames.size() && _frames[_next].frame < frame) ++_next;
    if (_next == _frames.size() || _frames[_next].frame != frame) return;
    const RecordedFrame& recorded = _frames[_next++];
    for (const PointerEvent& e : recorded.pointers) {
        const bool mouse = e.pointerId == 0;
        switch (e.kind) {
            case PointerEvent::Kind::Down:
                if (mouse)
                    input.MouseButton(0, true, e.position);
                else
                    input.FingerDown(e.pointerId, e.position);
                break;
            case PointerEvent::Kind::Move:
                if (mouse)
                    input.MouseMoved(e.position);
                else
                    input.FingerMoved(e.pointerId, e.position);
                break;
            case PointerEvent::Kind::Up:
            case PointerEvent::Kind::Cancel:
                if (mouse)
                    input.MouseButton(0, false, e.position);
                else
                    input.FingerUp(e.pointerId, e.position);
                break;
        }
    }
    for (const KeyChange& k : recorded.keys) input.Key(k.key, k.down);
}

}  // namespace engine
