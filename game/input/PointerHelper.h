#pragma once

// Whether the first touch is over a UI element (false without touches).
class PointerHelper {
public:
    static bool IsPointerOverSceneObject();
};
