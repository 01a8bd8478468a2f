#pragma once
#include "engine/math/Vector2.h"

namespace engine {

class GameObject;

// What a UI handler learns about a pointer event. Positions in screen pixels, origin bottom-left.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    Vector2 delta;                                // since the previous event of this pointer
    Vector2 pressPosition;                        // where the press began
    GameObject* pointerPress = nullptr;           // the object that took the press
    GameObject* pointerCurrentRaycast = nullptr;  // the topmost raycast target under the pointer
    bool dragging = false;
};

}  // namespace engine
