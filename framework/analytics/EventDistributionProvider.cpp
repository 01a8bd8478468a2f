/*
 * Tracks the latest placement tags of a session and reports them through two events. Session
 * notifications drive it: an end writes the window to a persisted JSON field, and the next start
 * either restores it or reports it as the previous session's exit. The persisted field is emptied
 * once handled, so it holds text only between an end and the following start.
 */
#include "framework/analytics/EventDistributionProvider.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "framework/analytics/ApplicationSessionEventProvider.h"

namespace KelvoGames::Analytics {

void EventDistributionProvider::Awake() {
    Singleton::Awake();
    // Moments are added in play; the window holds one past its size before the oldest goes.
    _currentDistributionInfo.Reserve(size_t(std::max(_maxPlacementsCount, 0)) + 1);
    auto* sessions = ApplicationSessionEventProvider::Instance();
    if (!sessions) {
        engine::Log::Warning("ANALYTICS: EventDistributionProvider found no session event provider", this);
        return;
    }
    _sessionSubscriptions.Add(sessions->SessionStartEvent,
                              [this](bool wasPaused) { OnSessionStarted(wasPaused); });
    _sessionSubscriptions.Add(sessions->SessionEndEvent, [this]() { OnSessionEnded(); });
}

// With a size of 3, the third tag raises the entry event; a fourth makes the count 4 and drops the
// oldest, back to 3. The count is then 3 after every add, but not at the equality test, and the
// flag covers a window that refills after a resumption.
void EventDistributionProvider::AddPlacement(const std::string& placement) {
    _currentDistributionInfo.AddPlacement(placement);
    if (_currentDistributionInfo.Count() == _maxPlacementsCount) {
        if (!_isEntryEventDispatched) {
            DispatchEntryEvent(_currentDistributionInfo);
            _isEntryEventDispatched = true;
        }
    } else if (_currentDistributionInfo.Count() > _maxPlacementsCount) {
        _currentDistributionInfo.RemoveAt(0);
    }
}

void EventDistributionProvider::OnSessionEnded() {
    _distributionInfoJson = _currentDistributionInfo.ToJson();
    Save(true);
}

void EventDistributionProvider::OnSessionStarted(bool wasPaused) {
    if (!_distributionInfoJson.empty()) {
        EventDistributionInfo stored;
        std::string error;
        if (!EventDistributionInfo::FromJson(_distributionInfoJson, stored, error)) {
            engine::Log::Warning(
                "ANALYTICS: EventDistributionProvider dropped a stored window that does not read (" + error +
                    "): " + _distributionInfoJson,
                this);
        } else if (wasPaused) {
            _currentDistributionInfo = stored;
        } else {
            ExitEvent.Raise(stored);
            _currentDistributionInfo.Clear();
        }
        // Emptied and saved at once, also for text that failed to parse, so that a later start
        // can't report the same window again.
        _distributionInfoJson.clear();
        Save(true);
    }
    // Runs even when nothing was stored, so a new session starts with an empty window and may send
    // its entry event again.
    if (!wasPaused) ResetEntryEvent();
}

void EventDistributionProvider::ResetEntryEvent() {
    _isEntryEventDispatched = false;
    _currentDistributionInfo.Clear();
}

}  // namespace KelvoGames::Analytics
