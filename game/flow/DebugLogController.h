#pragma once
#include "engine/core/Behaviour.h"

// In release scenes: switches the engine's log output off for the rest of the run.
class DebugLogController : public engine::Behaviour {
    ENGINE_COMPONENT(DebugLogController)

    void Awake() override;
};
