#pragma once
// UserDataProvider: the player's user properties for analytics. It counts nothing itself: when
// something relevant happens it reads the totals of the counter and time providers into a bag of
// changed properties and publishes them key by key through four typed events, at most once every
// 2 seconds of real time. Properties written during the cool-down wait in the bag (a later write
// of a key replaces the earlier one) and go out with the next dispatch; a repeating 3-second
// real-time step re-dispatches a non-empty bag. Every dispatch also carries "TotalInGameTime".

#include <deque>
#include <string>

#include "engine/core/Ref.h"
#include "framework/analytics/AdUsageAnalyticsProvider.h"
#include "framework/analytics/AnalyticsParameters.h"
#include "framework/analytics/CalendarDaysVisitedProvider.h"
#include "framework/analytics/EventSubscriptions.h"
#include "framework/analytics/IAPUsageAnalyticsProvider.h"
#include "framework/analytics/TotalPlayedSessionCountProvider.h"
#include "framework/core/KelvoTimer.h"
#include "framework/core/Singleton.h"

namespace KelvoGames::Analytics {

class InGameTimeProvider;
class InLevelTimeProvider;

class UserDataProvider : public Singleton<UserDataProvider> {
    ENGINE_COMPONENT(UserDataProvider)

    static constexpr float DispatchCooldownDuration = 2.0f;
    static constexpr float RepeatedDispatchInterval = 3.0f;
    static constexpr float LevelEventsDelay = 0.2f;

    engine::Event<const std::string&, int> UserDataIntUpdatedEvent;
    engine::Event<const std::string&, float> UserDataFloatUpdatedEvent;
    engine::Event<const std::string&, bool> UserDataBoolUpdatedEvent;
    engine::Event<const std::string&, const std::string&> UserDataStringUpdatedEvent;

    // Scene references.
    engine::Ref<IAPUsageAnalyticsProvider> _iapUsageAnalyticsProvider;
    engine::Ref<TotalPlayedSessionCountProvider> _totalPlayedSessionCountProvider;
    engine::Ref<AdUsageAnalyticsProvider> _adUsageAnalyticsProvider;
    engine::Ref<CalendarDaysVisitedProvider> _calendarDaysVisitedProvider;

    // A game with cohorts or money overrides these.
    virtual int Cohorts() const { return 0; }
    virtual int CurrentMoney() const { return 0; }

    static void AddUserData(const std::string& key, int value);
    static void AddUserData(const std::string& key, float value);
    static void AddUserData(const std::string& key, bool value);
    static void AddUserData(const std::string& key, const std::string& value);
    static void AddUserData(const std::string& key, const char* value) {
        AddUserData(key, std::string(value));
    }

    // For a game's money system to call when the money changes.
    virtual void OnCoinUpdated();

    void Awake() override;
    void OnEnable() override;
    void OnDestroySpecific() override;

    const AnalyticsParameters& PendingUserData() const { return _analyticsParameters; }

protected:
    virtual void SetupAdEvents();
    virtual engine::Routine SetupLevelEvents();
    virtual void SetupIAPEvents();
    virtual void OnIapPurchased(const IAPPurchasingInfo& info);
    virtual void OnLevelUp(int levelIndex);
    virtual void OnLevelFailed();
    virtual void OnInterstitialShown(const AdInfo& info);
    virtual void OnRewardedVideoShown(const AdInfo& info);
    virtual void OnRewardedVideoClosed(const AdInfo& info, bool rewarded);
    virtual void UpdateTotalInLevelTime();
    virtual void UpdateTotalInGameTime();
    virtual void ResendCooldownTimeCollectedParams();
    virtual void DispatchUserDataUpdatedEvent();
    virtual bool CheckCooldown(double now) const {
        return now - _previousDispatchTime > DispatchCooldownDuration;
    }
    virtual void DispatchAnalyticsParams();
    virtual void DispatchInts();
    virtual void DispatchFloats();
    virtual void DispatchBools();
    virtual void DispatchStrings();
    virtual void DispatchUserDataIntUpdatedEvent(const std::string& key, int value) {
        UserDataIntUpdatedEvent.Raise(key, value);
    }
    virtual void DispatchUserDataFloatUpdatedEvent(const std::string& key, float value) {
        UserDataFloatUpdatedEvent.Raise(key, value);
    }
    virtual void DispatchUserDataBoolUpdatedEvent(const std::string& key, bool value) {
        UserDataBoolUpdatedEvent.Raise(key, value);
    }
    virtual void DispatchUserDataStringUpdatedEvent(const std::string& key, const std::string& value) {
        UserDataStringUpdatedEvent.Raise(key, value);
    }

private:
    engine::Ref<InLevelTimeProvider> _inLevelTimeProvider;
    engine::Ref<InGameTimeProvider> _inGameTimeProvider;
    AnalyticsParameters _analyticsParameters;
    AnalyticsParameters _dispatchingParameters;  // the properties going out in the running dispatch
    // The copies the typed walks read, one per depth of nested dispatch, kept for their storage (a
    // deque, so that a nested walk adding one leaves the outer ones where they are).
    std::deque<AnalyticsParameters> _walkCopies;
    // The provider's own properties and a few of the game's, in each section.
    static constexpr size_t kPropertiesRoom = 16;
    size_t _walkDepth = 0;
    template <class Walk>
    void WalkDispatching(Walk&& walk);
    std::shared_ptr<KelvoTimer> _repeatedlyDispatchTimer;
    double _previousDispatchTime = 0;
    bool _wasEnabled = false;
    EventSubscriptions _subscriptions;
};

}  // namespace KelvoGames::Analytics
