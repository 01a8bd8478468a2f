#pragma once
// ScriptedInput: the input source of tests. Actions are queued and happen, in order, at the
// platform-events point of the next frame, exactly as real events would:
//
//   auto& input = ScriptedInput::Install();
//   input.PressAt({270, 200});   // finger 0 (the mouse's left button) goes down
//   Step();
//   input.DragTo({270, 400});
//   input.Release();             // press, drag and release may also share one frame
//   Step();

#include <vector>

#include "engine/input/InputSource.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

class ScriptedInput final : public InputSource {
public:
    // With room for a frame's worth of actions, so that queueing them in play allocates nothing.
    ScriptedInput();

    // Makes a fresh scripted source the input system's source and returns it.
    static ScriptedInput& Install();

    // Pointer 0 is the mouse's left button; other ids are further fingers.
    void PressAt(Vector2 screen, int pointerId = 0);
    void DragTo(Vector2 screen, int pointerId = 0);
    // Lets go where the pointer last was.
    void Release(int pointerId = 0);
    void ReleaseAt(Vector2 screen, int pointerId = 0);
    void MoveMouse(Vector2 screen);
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);

    void Pump(InputSystem& input) override;

private:
    struct Action {
        enum class Kind { Press, Drag, Release, ReleaseHere, Mouse, KeyDown, KeyUp } kind;
        int pointerId = 0;
        Vector2 position;
        KeyCode key = KeyCode::None;
    };
    std::vector<Action> _queue;
    std::vector<Action> _pumping;  // spare storage for the next pump
    std::vector<std::pair<int, Vector2>> _last;  // last position per pointer
};

}  // namespace engine
