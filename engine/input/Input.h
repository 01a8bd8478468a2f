#pragma once
// Input: what the player is doing this frame, read by game code.
//
// Pointers: the mouse's left button is the first finger (pointer id 0, mouse button 0); real
// touches are fingers too, and the touch holding id 0 also drives mouse button 0 and the mouse
// position, so code written for either works with both. Positions are screen pixels, origin
// bottom-left.
// Keys: held, pressed this frame, released this frame.
// Axes "Horizontal" (left/right arrows, A/D) and "Vertical" (down/up arrows, S/W): GetAxis moves
// smoothly towards -1, 0 or 1 (3 units per second, snapping to 0 when the direction reverses);
// GetAxisRaw is -1, 0 or 1 at once. Unknown axis names log a warning and read 0.
//
// The state is filled by the InputSystem at the start of each frame from its source (SDL events,
// or ScriptedInput in tests).

#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector3.h"

namespace engine {

class Input {
public:
    static Vector3 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static int touchCount();
    // The touch at `index` (0 .. touchCount - 1); an out-of-range index gives a default Touch.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();

    static float GetAxis(std::string_view axis);
    static float GetAxisRaw(std::string_view axis);

    // This frame's pointer changes in order.
    static const std::vector<PointerEvent>& pointerEvents();
};

}  // namespace engine
