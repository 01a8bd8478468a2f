#pragma once
#include "framework/core/Singleton.h"

// A timed flag for scene bindings: up for 0.3 s of unscaled time after GenerateShockwave.
class ShockwaveManager : public KelvoGames::Singleton<ShockwaveManager> {
    ENGINE_COMPONENT(ShockwaveManager)

    void GenerateShockwave();
    bool ShockwaveGenerated() const { return _shockwaveGenerated; }

    bool _shockwaveGenerated = false;

private:
    engine::RoutineHandle _reset = 0;
};
