/*
 * Adds each frame's time to a lifetime and a session total.
 */
#include "framework/analytics/InGameTimeProvider.h"

#include <algorithm>

#include "engine/time/Time.h"
#include "framework/analytics/ApplicationSessionEventProvider.h"

namespace KelvoGames::Analytics {

void InGameTimeProvider::Awake() {
    Singleton::Awake();
    // Without a session provider time is still counted, but nothing here triggers a save.
    if (auto* sessions = ApplicationSessionEventProvider::Instance())
        _sessionSubscription.Add(sessions->SessionEndEvent, [this]() { OnSessionEndEvent(); });
}

void InGameTimeProvider::Update() {
    // A frame of 5 s adds only 0.1 s.
    double step = std::min(engine::Time::unscaledDeltaTime(), MaxFrameStep);
    _totalInGameTime += step;
    _sessionInGameTime += step;
}

}  // namespace KelvoGames::Analytics
