/*
 * Collects user properties in a pending bag, _analyticsParameters, and publishes them one by one
 * in batches limited by a cooldown. Event handlers and the static AddUserData write a value, then
 * ask for a dispatch. When the cooldown allows it, the pending bag moves to _dispatchingParameters
 * and is walked type by type; otherwise the values wait for a later request or for the repeating
 * timer. Values for the same key overwrite each other while they wait, so listeners get the latest
 * one.
 */
#include "framework/analytics/UserDataProvider.h"

#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "framework/analytics/ILevelProgressSource.h"
#include "framework/analytics/InGameTimeProvider.h"
#include "framework/analytics/InLevelTimeProvider.h"
#include "framework/analytics/UserDataKeys.h"

namespace KelvoGames::Analytics {

void UserDataProvider::Awake() {
    Singleton::Awake();
    _analyticsParameters.Clear();
    // The first records go out in play: the bags they pass through have their room now.
    _analyticsParameters.Reserve(kPropertiesRoom);
    _dispatchingParameters.Reserve(kPropertiesRoom);
    // The first walk copy is made here, so a walk that is not nested finds its bag ready.
    if (_walkCopies.empty()) _walkCopies.emplace_back().Reserve(kPropertiesRoom);
    _inLevelTimeProvider = InLevelTimeProvider::Instance();
    _inGameTimeProvider = InGameTimeProvider::Instance();
    SetupAdEvents();
    StartCoroutine(SetupLevelEvents());
    SetupIAPEvents();
    if (_calendarDaysVisitedProvider) {
        // The lambda keeps its own reference to the provider and tests it again when the event is
        // raised, since the provider may be gone by then.
        auto days = _calendarDaysVisitedProvider;
        // Written without a dispatch: it goes out with the next one.
        _subscriptions.Add(_calendarDaysVisitedProvider->UniqueDaysUpdatedEvent, [this, days]() {
            if (days) _analyticsParameters.SetInt(UserDataKeys::UniqueDaysKey, days->DaysVisited());
        });
    }
    // Real time: the properties go out on schedule whatever the game's time scale.
    _repeatedlyDispatchTimer = KelvoTimer::Create(RepeatedDispatchInterval, 0, -1, true, 0);
    _repeatedlyDispatchTimer->SetTimeScaleIndependent(true).OnRepeatStepComplete(
        [this] { ResendCooldownTimeCollectedParams(); });
    // The level-events routine subscribes a moment after the start, in a frame of play: the room
    // for its two subscriptions is made now (the level source makes its own).
    _subscriptions.MakeRoomFor(2);
}

// Runs once, however often the component is enabled again. It must come after Awake, which clears
// the bag these values go into, and it only leaves them pending for the next dispatch. The session
// count is raised in its provider's own OnEnable, so that one has to run first for the current
// launch to be included.
void UserDataProvider::OnEnable() {
    if (_wasEnabled) return;
    _wasEnabled = true;
    if (_totalPlayedSessionCountProvider)
        _analyticsParameters.SetInt(UserDataKeys::TotalSessionCountKey,
                                    _totalPlayedSessionCountProvider->SessionsPlayed());
    _analyticsParameters.SetInt(UserDataKeys::CohortKey, Cohorts());
}

void UserDataProvider::OnDestroySpecific() {
    _subscriptions.Clear();
    // The updater may hold the timer a little longer; it must not call back into this provider.
    if (_repeatedlyDispatchTimer) _repeatedlyDispatchTimer->OnRepeatStepComplete(nullptr).Pause();
    _repeatedlyDispatchTimer.reset();
}

void UserDataProvider::SetupAdEvents() {
    if (!_adUsageAnalyticsProvider) return;
    _subscriptions.Add(_adUsageAnalyticsProvider->InterstitialShownEvent,
                       [this](const AdInfo& i) { OnInterstitialShown(i); });
    _subscriptions.Add(_adUsageAnalyticsProvider->RewardedVideoShownEvent,
                       [this](const AdInfo& i) { OnRewardedVideoShown(i); });
    _subscriptions.Add(_adUsageAnalyticsProvider->RewardedVideoClosedEvent,
                       [this](const AdInfo& i, bool rewarded) { OnRewardedVideoClosed(i, rewarded); });
}

// Level events are subscribed only after the delay, so a level won or failed before it has passed
// reaches no handler here. If no level source exists by then, the routine ends without trying
// again.
engine::Routine UserDataProvider::SetupLevelEvents() {
    co_await engine::WaitForSeconds(LevelEventsDelay);
    ILevelProgressSource* levels = ILevelProgressSource::Find();
    if (!levels) {
        engine::Log::Warning(
            "ANALYTICS: UserDataProvider found no level manager; level properties are not sent", this);
        co_return;
    }
    _subscriptions.Add(levels->LevelUpEvent(), [this](int i) { OnLevelUp(i); });
    _subscriptions.Add(levels->LevelFailedEvent(), [this]() { OnLevelFailed(); });
}

void UserDataProvider::SetupIAPEvents() {
    if (!_iapUsageAnalyticsProvider) return;
    _subscriptions.Add(_iapUsageAnalyticsProvider->IAPPurchasedEvent,
                       [this](const IAPPurchasingInfo& info) { OnIapPurchased(info); });
}

// The purchase info serves only as a filter: the amount sent is the provider's running total, not
// the price of this purchase.
void UserDataProvider::OnIapPurchased(const IAPPurchasingInfo& info) {
    if (!info.isPurchased || !_iapUsageAnalyticsProvider) return;
    _analyticsParameters.SetFloat(UserDataKeys::TotalIAPSpentKey,
                                  _iapUsageAnalyticsProvider->TotalIAPSpent());
    _analyticsParameters.SetString(UserDataKeys::CurrencyCodeKey, _iapUsageAnalyticsProvider->CurrencyCode());
    DispatchUserDataUpdatedEvent();
}

void UserDataProvider::OnLevelUp(int levelIndex) {
    // Sent one-based: winning index 4 records CurrentLevel 5. The in-level time is refreshed
    // before the dispatch so that both can leave in the same batch.
    _analyticsParameters.SetInt(UserDataKeys::CurrentLevelKey, levelIndex + 1);
    UpdateTotalInLevelTime();
    DispatchUserDataUpdatedEvent();
}

void UserDataProvider::OnLevelFailed() {
    UpdateTotalInLevelTime();
    DispatchUserDataUpdatedEvent();
}

// The provider is used without a null test here and in the two video handlers, because
// SetupAdEvents subscribes them only when it is set. The value sent is its lifetime total, not an
// increment.
void UserDataProvider::OnInterstitialShown(const AdInfo&) {
    _analyticsParameters.SetInt(UserDataKeys::TotalFSImpressionKey,
                                _adUsageAnalyticsProvider->TotalFSImpression());
    DispatchUserDataUpdatedEvent();
}

void UserDataProvider::OnRewardedVideoShown(const AdInfo&) {
    _analyticsParameters.SetInt(UserDataKeys::TotalRVImpressionKey,
                                _adUsageAnalyticsProvider->TotalRVImpression());
    DispatchUserDataUpdatedEvent();
}

void UserDataProvider::OnRewardedVideoClosed(const AdInfo&, bool rewarded) {
    if (!rewarded) return;
    _analyticsParameters.SetInt(UserDataKeys::TotalRVCompletedKey,
                                _adUsageAnalyticsProvider->TotalRVCompleted());
    DispatchUserDataUpdatedEvent();
}

void UserDataProvider::OnCoinUpdated() {
    _analyticsParameters.SetInt(UserDataKeys::CurrentMoneyKey, CurrentMoney());
    DispatchUserDataUpdatedEvent();
}

void UserDataProvider::UpdateTotalInLevelTime() {
    if (_inLevelTimeProvider)
        _analyticsParameters.SetInt(UserDataKeys::TotalInLevelTime, _inLevelTimeProvider->TotalInLevelTime());
}

void UserDataProvider::UpdateTotalInGameTime() {
    if (_inGameTimeProvider)
        _analyticsParameters.SetInt(UserDataKeys::TotalInGameTimeKey, _inGameTimeProvider->TotalInGameTime());
}

// This and the other overloads write first and dispatch second; the comma keeps both steps under
// the if. With no provider instance the value is dropped silently, while a value held back by the
// cooldown stays pending.
void UserDataProvider::AddUserData(const std::string& key, int value) {
    if (UserDataProvider* p = Instance())
        p->_analyticsParameters.SetInt(key, value), p->DispatchUserDataUpdatedEvent();
}
void UserDataProvider::AddUserData(const std::string& key, float value) {
    if (UserDataProvider* p = Instance())
        p->_analyticsParameters.SetFloat(key, value), p->DispatchUserDataUpdatedEvent();
}
void UserDataProvider::AddUserData(const std::string& key, bool value) {
    if (UserDataProvider* p = Instance())
        p->_analyticsParameters.SetBool(key, value), p->DispatchUserDataUpdatedEvent();
}
void UserDataProvider::AddUserData(const std::string& key, const std::string& value) {
    if (UserDataProvider* p = Instance())
        p->_analyticsParameters.SetString(key, value), p->DispatchUserDataUpdatedEvent();
}

void UserDataProvider::ResendCooldownTimeCollectedParams() {
    // The in-game time is added only inside the dispatch, after this test, so a timer step with
    // nothing else pending sends nothing at all.
    if (!_analyticsParameters.IsEmpty()) DispatchUserDataUpdatedEvent();
}

void UserDataProvider::DispatchUserDataUpdatedEvent() {
    const double now = engine::Time::realtimeSinceStartup();
    // Returning here loses nothing, because the pending bag is untouched. If CurrentLevel 5 is
    // held back and the next win writes 6 before a dispatch gets through, only 6 goes out.
    if (!CheckCooldown(now)) return;
    // Set before listeners run, so a dispatch they trigger is checked against the time of this
    // one.
    _previousDispatchTime = now;
    // Must come before the bag is handed over, or the time would go out one dispatch late.
    UpdateTotalInGameTime();
    // Handed over before publishing, so that what listeners write meanwhile stays pending for the
    // next dispatch instead of being cleared with what went out.
    _dispatchingParameters = _analyticsParameters;
    _analyticsParameters.Clear();
    DispatchAnalyticsParams();
    _dispatchingParameters.Clear();
}

void UserDataProvider::DispatchAnalyticsParams() {
    DispatchInts();
    DispatchFloats();
    DispatchBools();
    DispatchStrings();
}

// Each walks a copy of the bag being published, which a nested dispatch would replace.
template <class Walk>
void UserDataProvider::WalkDispatching(Walk&& walk) {
    // The depth picks the copy: an outer walk uses copy 0, and a walk started by one of its
    // listeners uses copy 1. Copies are kept for reuse, so a new one is added only when nesting
    // goes deeper than before. Outer walks still hold references to their copies at that point, so
    // the container must keep references valid as it grows.
    if (_walkDepth == _walkCopies.size()) _walkCopies.emplace_back();
    AnalyticsParameters& bag = _walkCopies[_walkDepth];
    bag = _dispatchingParameters;
    ++_walkDepth;
    // The destructor lowers the depth even when a listener throws; otherwise later walks would
    // start at the wrong copy and the container would keep growing.
    struct Leave {
        size_t& depth;
        ~Leave() { --depth; }
    } leave{_walkDepth};
    walk(bag);
}

void UserDataProvider::DispatchInts() {
    WalkDispatching([this](const AnalyticsParameters& bag) {
        // The key and value passed on are references into the walk's own copy, so they stay valid
        // while listeners write new properties to the pending bag.
        bag.IterateOverInts([this](const std::string& k, const int& v) { DispatchUserDataIntUpdatedEvent(k, v); });
    });
}
void UserDataProvider::DispatchFloats() {
    WalkDispatching([this](const AnalyticsParameters& bag) {
        bag.IterateOverFloats(
            [this](const std::string& k, const float& v) { DispatchUserDataFloatUpdatedEvent(k, v); });
    });
}
void UserDataProvider::DispatchBools() {
    WalkDispatching([this](const AnalyticsParameters& bag) {
        bag.IterateOverBools(
            [this](const std::string& k, const bool& v) { DispatchUserDataBoolUpdatedEvent(k, v); });
    });
}
void UserDataProvider::DispatchStrings() {
    WalkDispatching([this](const AnalyticsParameters& bag) {
        bag.IterateOverStrings([this](const std::string& k, const std::string& v) {
            DispatchUserDataStringUpdatedEvent(k, v);
        });
    });
}

}  // namespace KelvoGames::Analytics
