/*
 * Measures time while a level runs. Events from the game manager switch _isLevelStarted, and
 * Update adds frame steps to its three counters only while that is set. The end of a level, won or
 * lost, stops the clock and saves.
 */
#include "framework/analytics/InLevelTimeProvider.h"

#include <algorithm>

#include "engine/time/Time.h"
#include "framework/analytics/ILevelEventSource.h"

namespace KelvoGames::Analytics {

void InLevelTimeProvider::Awake() {
    Singleton::Awake();
    ILevelEventSource* game = ILevelEventSource::Find();
    // Without a source the flag stays false, so Update adds nothing.
    if (!game) {
        engine::Log::Warning(
            "ANALYTICS: InLevelTimeProvider found no game manager; level time is not counted", this);
        return;
    }
    _levelSubscriptions.Add(game->LevelStartEvent(), [this](int i) { OnLevelStarted(i); });
    _levelSubscriptions.Add(game->LevelFailEvent(), [this](int i) { OnLevelFinish(i); });
    _levelSubscriptions.Add(game->LevelCompletedEvent(), [this](int i) { OnLevelFinish(i); });
}

void InLevelTimeProvider::Update() {
    if (!_isLevelStarted) return;
    const double step = std::min(engine::Time::unscaledDeltaTime(), MaxFrameStep);
    _totalInLevelTime += step;
    _sessionPlaytime += step;
    _currentLevelDuration += step;
}

void InLevelTimeProvider::OnLevelStarted(int) {
    _isLevelStarted = true;
    // Only the level's own counter restarts, and the other two keep what earlier levels added.
    // After levels of 30 s and 20 s, this one reads 20 and the session 50.
    _currentLevelDuration = 0;
}

void InLevelTimeProvider::OnLevelFinish(int) {
    _isLevelStarted = false;
    Save(true);
}

}  // namespace KelvoGames::Analytics
