#pragma once

namespace engine {
class GameObject;
}

class PointerHelper {
public:
    // Whether the first touch is over a UI element (false without touches).
    static bool IsPointerOverSceneObject();
    // Whether the primary pointer's latest press (held or just released) began on `control` or
    // on one of its children.
    static bool PressBeganOn(const engine::GameObject& control);
    // Whether the primary pointer's latest press began on any UI raycast target.
    static bool PressBeganOnUi();
};
