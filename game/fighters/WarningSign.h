#pragma once
#include "engine/core/Behaviour.h"

// A sign that stands at one side edge of the part of the fighters' plane the player sees
// (PlayArea), at its authored height kept inside that view, so it is in sight on every screen
// shape whenever it is shown.
class WarningSign : public engine::Behaviour {
    ENGINE_COMPONENT(WarningSign)

    void OnEnable() override { Place(); }
    void Place();

    bool _onRight = false;
    // From the sign's centre to the edges of the view, in world units.
    float _edgeDistance = 1.7f;
};
