/*
 * Connects the game manager's start, completed, fail and restart events to the counting handlers
 * in Awake; the handlers ignore the level index, and with no game manager nothing is subscribed,
 * so the counts stay as they are.
 */
#include "framework/analytics/LevelWinInfoProvider.h"

#include "engine/log/Log.h"
#include "framework/analytics/ILevelEventSource.h"

namespace KelvoGames::Analytics {

void LevelWinInfoProvider::Awake() {
    ILevelEventSource* game = ILevelEventSource::Find();
    if (!game) {
        engine::Log::Warning("ANALYTICS: LevelWinInfoProvider found no game manager; levels are not counted",
                             this);
        return;
    }
    _levelSubscriptions.Add(game->LevelStartEvent(), [this](int i) { OnLevelStarted(i); });
    _levelSubscriptions.Add(game->LevelCompletedEvent(), [this](int i) { OnLevelWon(i); });
    _levelSubscriptions.Add(game->LevelFailEvent(), [this](int i) { OnLevelFailed(i); });
    _levelSubscriptions.Add(game->LevelRestartEvent(), [this](int i) { OnLevelRestarted(i); });
}

}  // namespace KelvoGames::Analytics
