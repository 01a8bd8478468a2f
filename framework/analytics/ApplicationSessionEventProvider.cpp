/*
 * Start, pause, focus and quit notifications all end in OnSessionStart or OnSessionEnd, which
 * share _isInSession, so a repeated report of the same change raises no second event. OnSessionEnd
 * records _closeTime, and IsPaused later measures the gap from it.
 */
#include "framework/analytics/ApplicationSessionEventProvider.h"

#include "engine/time/Time.h"

namespace KelvoGames {

void ApplicationSessionEventProvider::OnEnable() {
    if (_wasEnabled) return;
    _wasEnabled = true;
    OnSessionStart(false);
}

void ApplicationSessionEventProvider::OnApplicationPause(bool paused) {
    if (paused)
        OnSessionEnd();
    else
        OnSessionStart(IsPaused());
}

void ApplicationSessionEventProvider::OnApplicationFocus(bool focused) {
    if (focused)
        OnSessionStart(IsPaused());
    else
        OnSessionEnd();
}

void ApplicationSessionEventProvider::OnApplicationQuit() {
    Singleton::OnApplicationQuit();
    OnSessionEnd();
}

bool ApplicationSessionEventProvider::IsPaused() const {
    // An end at 100 s and a start at 279 s give 179, a resumption; at 280 s the gap is 180 and the
    // session is new.
    return _closeTime && engine::Time::realtimeSinceStartup() - *_closeTime < PauseThresholdSeconds;
}

void ApplicationSessionEventProvider::OnSessionStart(bool wasPaused) {
    if (_isInSession) return;
    _isInSession = true;
    DispatchSessionStartEvent(wasPaused);
}

void ApplicationSessionEventProvider::OnSessionEnd() {
    if (!_isInSession) return;
    // Set before the event is raised, so a subscriber that asks IsPaused sees this end.
    _closeTime = engine::Time::realtimeSinceStartup();
    _isInSession = false;
    SessionEndEvent.Raise();
}

}  // namespace KelvoGames
