/*
 * Keeps a running summary of the session in _sessionData and a stored JSON copy in
 * _sessionDataJson. Awake empties the summary and subscribes to advert, level and session events,
 * whose handlers add to it. A session end adds the times, turns the summary into text and saves
 * it; the next session start consumes that text, either restoring it as the live summary or
 * publishing it.
 */
#include "framework/analytics/SessionDataProvider.h"

#include "engine/log/Log.h"
#include "framework/analytics/ApplicationSessionEventProvider.h"
#include "framework/analytics/ILevelProgressSource.h"
#include "framework/analytics/InGameTimeProvider.h"
#include "framework/analytics/InLevelTimeProvider.h"
#include "framework/analytics/SessionDataKeys.h"

namespace KelvoGames::Analytics {

void SessionDataProvider::Awake() {
    Singleton::Awake();
    _inLevelTimeProvider = InLevelTimeProvider::Instance();
    _inGameTimeProvider = InGameTimeProvider::Instance();
    _sessionData.Clear();
    // Counted first in play (a level won, an advert): room for every key of the summary.
    _sessionData.Reserve(kSummaryRoom);
    SetupAdEvents();
    SetupLevelUpEvents();
    SetupSessionEvents();
}

void SessionDataProvider::SetupAdEvents() {
    // The advert provider is optional: without it the summary simply gets no advert counts, and no
    // warning is logged.
    if (!_adUsageAnalyticsProvider) return;
    _subscriptions.Add(_adUsageAnalyticsProvider->InterstitialShownEvent,
                       [this](const AdInfo& i) { OnInterstitialShown(i); });
    _subscriptions.Add(_adUsageAnalyticsProvider->RewardedVideoShownEvent,
                       [this](const AdInfo& i) { OnRvShown(i); });
    _subscriptions.Add(_adUsageAnalyticsProvider->RewardedVideoClosedEvent,
                       [this](const AdInfo& i, bool rewarded) { OnRvRewarded(i, rewarded); });
}

void SessionDataProvider::SetupLevelUpEvents() {
    if (ILevelProgressSource* levels = ILevelProgressSource::Find())
        _subscriptions.Add(levels->LevelUpEvent(), [this](int i) { OnLevelUp(i); });
    else
        engine::Log::Warning(
            "ANALYTICS: SessionDataProvider found no level manager; levels won are not counted", this);
}

void SessionDataProvider::SetupSessionEvents() {
    auto* sessions = ApplicationSessionEventProvider::Instance();
    if (!sessions) {
        engine::Log::Warning(
            "ANALYTICS: SessionDataProvider found no session event provider; sessions are not reported",
            this);
        return;
    }
    _subscriptions.Add(sessions->SessionStartEvent, [this](bool wasPaused) { OnSessionStart(wasPaused); });
    _subscriptions.Add(sessions->SessionEndEvent, [this]() { OnSessionEnd(); });
}

void SessionDataProvider::OnInterstitialShown(const AdInfo&) {
    _sessionData.AddInt(SessionDataKeys::InterstitialCountKey, 1);
}
void SessionDataProvider::OnRvShown(const AdInfo&) {
    _sessionData.AddInt(SessionDataKeys::RvImpressionCountKey, 1);
}
// A closed video counts only when the reward was earned: with three videos shown and two rewarded,
// the summary holds 3 impressions and 2 completions.
void SessionDataProvider::OnRvRewarded(const AdInfo&, bool rewarded) {
    if (rewarded) _sessionData.AddInt(SessionDataKeys::RvCompletedCountKey, 1);
}
void SessionDataProvider::OnLevelUp(int) {
    _sessionData.AddInt(SessionDataKeys::LevelsCompletedKey, 1);
}

// Both times are totals written with Set, not Add, so running this at several session ends does
// not count the same seconds twice. A missing provider leaves its key as it was.
void SessionDataProvider::UpdateData() {
    if (_inGameTimeProvider)
        _sessionData.SetInt(SessionDataKeys::SessionDurationKey, _inGameTimeProvider->SessionInGameTime());
    if (_inLevelTimeProvider)
        _sessionData.SetFloat(SessionDataKeys::SessionPlaytimeKey,
                              float(_inLevelTimeProvider->SessionPlaytime()));
}

void SessionDataProvider::OnSessionEnd() {
    // The times must be in the summary before it becomes text, and the text must be in the field
    // before Save, because DeclareFields lists the text and not the live summary.
    UpdateData();
    _sessionDataJson = _sessionData.ToJson();
    Save(true);
}

void SessionDataProvider::OnSessionStart(bool wasPaused) {
    // An empty text means that no summary is waiting, so there is nothing to restore, publish or
    // save.
    if (_sessionDataJson.empty()) return;
    AnalyticsParameters stored;
    std::string error;
    if (!AnalyticsParameters::FromJson(_sessionDataJson, stored, error)) {
        engine::Log::Warning(
            "ANALYTICS: SessionDataProvider dropped a stored session summary that does not read (" + error +
                "): " + _sessionDataJson,
            this);
    } else if (wasPaused) {
        // Replaces the live summary instead of adding to it: with 2 levels won both in memory and
        // in the stored text, the count stays 2, and the next win makes it 3.
        _sessionData = stored;
    } else {
        DispatchSessionUpdatedEvent(stored);
    }
    // The summary is used up whichever branch ran. Saving the emptied field keeps a later launch
    // from reading and reporting the same session again.
    _sessionDataJson.clear();
    Save(true);
}

}  // namespace KelvoGames::Analytics
