/*
 * Queues input actions and plays them into the input system when it pumps its source. The public
 * calls only append to the queue; Pump takes the whole queue and turns each action into a feed
 * call, in order. It also remembers each pointer's last position, which a plain release needs.
 */
#include "engine/input/ScriptedInput.h"

#include <memory>

#include "engine/input/InputSystem.h"

namespace engine {

ScriptedInput::ScriptedInput() {
    constexpr size_t kActions = 16, kPointers = 4;
    _queue.reserve(kActions);
    _pumping.reserve(kActions);
    _last.reserve(kPointers);
}

ScriptedInput& ScriptedInput::Install() {
    // The reference is taken before ownership moves to the input system, and is valid only while
    // that source lives.
    auto source = std::make_unique<ScriptedInput>();
    ScriptedInput& ref = *source;
    InputSystem::Get().SetSource(std::move(source));
    return ref;
}

void ScriptedInput::PressAt(Vector2 p, int id) {
    _queue.push_back({Action::Kind::Press, id, p});
}
void ScriptedInput::DragTo(Vector2 p, int id) {
    _queue.push_back({Action::Kind::Drag, id, p});
}
void ScriptedInput::Release(int id) {
    _queue.push_back({Action::Kind::Release, id, {}});
}
void ScriptedInput::ReleaseAt(Vector2 p, int id) {
    _queue.push_back({Action::Kind::ReleaseHere, id, p});
}
void ScriptedInput::MoveMouse(Vector2 p) {
    _queue.push_back({Action::Kind::Mouse, 0, p});
}
void ScriptedInput::KeyDown(KeyCode k) {
    _queue.push_back({Action::Kind::KeyDown, 0, {}, k});
}
void ScriptedInput::KeyUp(KeyCode k) {
    _queue.push_back({Action::Kind::KeyUp, 0, {}, k});
}

void ScriptedInput::Pump(InputSystem& input) {
    // The queue's actions are taken out first (actions queued while they run wait for the next
    // pump); the two lists trade storage, so queueing allocates nothing once both have grown.
    std::vector<Action> queue;
    queue.swap(_pumping);
    queue.swap(_queue);
    _queue.clear();
    // Finds or creates the pointer's entry. The reference must be used at once, since a later
    // insertion may move the entries.
    auto last = [this](int id) -> Vector2& {
        for (auto& [pid, pos] : _last)
            if (pid == id) return pos;
        return _last.emplace_back(id, Vector2{}).second;
    };
    for (const Action& a : queue) {
        switch (a.kind) {
            case Action::Kind::Press:
                last(a.pointerId) = a.position;
                input.Pointer(PointerEvent::Kind::Down, a.pointerId, a.position);
                break;
            case Action::Kind::Drag:
                last(a.pointerId) = a.position;
                input.Pointer(PointerEvent::Kind::Move, a.pointerId, a.position);
                break;
            // Stores the new position, then falls through so that the release reads it back.
            case Action::Kind::ReleaseHere:
                last(a.pointerId) = a.position;
                [[fallthrough]];
            case Action::Kind::Release:
                // A pointer with no earlier position is released at (0, 0).
                input.Pointer(PointerEvent::Kind::Up, a.pointerId, last(a.pointerId));
                break;
            case Action::Kind::Mouse:
                input.MouseMoved(a.position);
                break;
            case Action::Kind::KeyDown:
                input.Key(a.key, true);
                break;
            case Action::Kind::KeyUp:
                input.Key(a.key, false);
                break;
        }
    }
    queue.clear();
    // The swaps above left _pumping without storage, so the emptied buffer is handed back here for
    // the next pump instead of being freed.
    if (_pumping.capacity() < queue.capacity()) _pumping.swap(queue);
}

}  // namespace engine
