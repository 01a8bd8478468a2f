/*
 * Looks up the level event source by interface type, searching anew on each call.
 */
#include "framework/analytics/ILevelEventSource.h"

#include "engine/core/World.h"

namespace KelvoGames {

ILevelEventSource* ILevelEventSource::Find() {
    return engine::FindObjectOfType<ILevelEventSource>();
}

}  // namespace KelvoGames
