#include "game/flow/ShockwaveManager.h"

void ShockwaveManager::GenerateShockwave() {
    _shockwaveGenerated = true;
    // A call during the window restarts it, so the flag stays up 0.3 s after the last call.
    if (_reset) StopCoroutine(_reset);
    _reset = StartCoroutine([](engine::Ref<ShockwaveManager> self) -> engine::Routine {
        co_await engine::WaitForSecondsRealtime(0.3f);
        if (self) self->_shockwaveGenerated = false;
    }(engine::Ref<ShockwaveManager>(this)));
}
