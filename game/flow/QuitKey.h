#pragma once
#include "engine/core/Behaviour.h"

// Esc (the back key on a phone) ends the game; the application then tells every component it is
// quitting and saves the preference store before it exits.
class QuitKey : public engine::Behaviour {
    ENGINE_COMPONENT(QuitKey)

    void Update() override;
};
