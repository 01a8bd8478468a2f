#pragma once
#include "framework/core/Singleton.h"

namespace KelvoGames {

// Hosts routines that plain objects start. Exactly one lives for the whole run: the first one
// created moves to the root and survives scene loads; any later one removes its own object.
class CoroutineProvider : public Singleton<CoroutineProvider> {
    ENGINE_COMPONENT(CoroutineProvider)

    void Awake() override;
};

}  // namespace KelvoGames
