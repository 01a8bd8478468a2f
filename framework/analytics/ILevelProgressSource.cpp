/*
 * Looks up the level progress source by interface type, searching anew on each call.
 */
#include "framework/analytics/ILevelProgressSource.h"

#include "engine/core/World.h"

namespace KelvoGames {

ILevelProgressSource* ILevelProgressSource::Find() {
    return engine::FindObjectOfType<ILevelProgressSource>();
}

}  // namespace KelvoGames
