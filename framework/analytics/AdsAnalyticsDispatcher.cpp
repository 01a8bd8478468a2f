/*
 * Turns the usage provider's advert notifications into named analytics events for the collected
 * listeners. Awake gathers the listeners and then subscribes to the provider; each handler builds
 * its event through AdEvent and hands it to the listeners with ForEachListener.
 */
#include "framework/analytics/AdsAnalyticsDispatcher.h"

#include "framework/analytics/AnalyticsEventNames.h"
#include "framework/analytics/AnalyticsEventParamKeys.h"

namespace KelvoGames::Analytics {

void AdsAnalyticsDispatcher::Awake() {
    // This override hides the base version, which fills the listener list; without the call the
    // events would reach nobody. It comes before the early return, so ListenerCount is right even
    // with no provider.
    AbstractAnalyticsDispatcher::Awake();
    if (!_adUsageAnalyticsProvider) return;
    _subscriptions.Add(_adUsageAnalyticsProvider->InterstitialShownEvent,
                       [this](const AdInfo& i) { OnInterstitialShown(i); });
    _subscriptions.Add(_adUsageAnalyticsProvider->InterstitialClosedEvent,
                       [this](const AdInfo& i) { OnInterstitialClosed(i); });
    _subscriptions.Add(_adUsageAnalyticsProvider->RewardedVideoShownEvent,
                       [this](const AdInfo& i) { OnRvShown(i); });
    _subscriptions.Add(_adUsageAnalyticsProvider->RewardedVideoClosedEvent,
                       [this](const AdInfo& i, bool rewarded) { OnRvClosed(i, rewarded); });
}

// Builds a new bag on each call, since listeners may hold on to its shared pointer. Placement and
// currency land in the string section and revenue in the float section, so a reader must use the
// matching getter.
AnalyticsEventData AdsAnalyticsDispatcher::AdEvent(const char* name, const AdInfo& info) const {
    auto parameters = std::make_shared<AnalyticsParameters>();
    CommonAnalyticsParamHelper::AddCohort(_commonAnalyticsParamHelper, *parameters);
    parameters->SetString(AnalyticsEventParamKeys::PlacementKey, info.placement);
    parameters->SetString(AnalyticsEventParamKeys::CurrencyKey, info.currencyCode);
    parameters->SetFloat(AnalyticsEventParamKeys::RevenueKey, info.revenue);
    return MakeEvent(name, parameters);
}

void AdsAnalyticsDispatcher::OnInterstitialShown(const AdInfo& info) {
    // Built once, outside the loop, so the listeners share one bag.
    auto data = AdEvent(AnalyticsEventNames::FSShownKey, info);
    ForEachListener([&](IAdsAnalyticsListener& l) { l.OnInterstitialShown(data); });
}

void AdsAnalyticsDispatcher::OnInterstitialClosed(const AdInfo& info) {
    auto data = AdEvent(AnalyticsEventNames::FSClosedKey, info);
    ForEachListener([&](IAdsAnalyticsListener& l) { l.OnInterstitialClosed(data); });
}

void AdsAnalyticsDispatcher::OnRvShown(const AdInfo& info) {
    auto data = AdEvent(AnalyticsEventNames::RVShownKey, info);
    ForEachListener([&](IAdsAnalyticsListener& l) { l.OnRvShown(data); });
}

void AdsAnalyticsDispatcher::OnRvClosed(const AdInfo& info, bool rewarded) {
    // A video closed before its reward gives no event at all, so RVShown can outnumber
    // RVCompleted.
    if (!rewarded) return;
    auto data = AdEvent(AnalyticsEventNames::RVCompletedKey, info);
    ForEachListener([&](IAdsAnalyticsListener& l) { l.OnRvCompleted(data); });
}

}  // namespace KelvoGames::Analytics
