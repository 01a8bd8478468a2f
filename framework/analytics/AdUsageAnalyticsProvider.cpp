/*
 * Turns advert notifications into saved lifetime totals and raises them again as this component's
 * own events. Awake wires the handlers, and each one then runs inside the manager's event, in the
 * order count, save, dispatch. Closing an interstitial changes no total, so it is just passed on.
 */
#include "framework/analytics/AdUsageAnalyticsProvider.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "framework/utilities/NumberUtils.h"

namespace KelvoGames::Analytics {

void AdUsageAnalyticsProvider::Awake() {
    SetupAdEvents();
}

void AdUsageAnalyticsProvider::SetupAdEvents() {
    // A missing transform and an object without an IAdsManager component both end as null here and
    // share the warning path, where nothing is subscribed.
    _adsManager =
        _adsManagerTransform ? _adsManagerTransform->gameObject().GetComponent<IAdsManager>() : nullptr;
    if (!_adsManager) {
        engine::Log::Warning(
            "ANALYTICS: AdUsageAnalyticsProvider has no advert manager; adverts are not counted", this);
        return;
    }
    // The handlers capture this, so OnDestroy must clear the subscriptions before the object goes.
    _adsSubscriptions.Add(_adsManager->InterstitialShownEvent(),
                          [this](const AdInfo& i) { OnInterstitialShown(i); });
    _adsSubscriptions.Add(_adsManager->InterstitialClosedEvent(),
                          [this](const AdInfo& i) { OnInterstitialClosed(i); });
    _adsSubscriptions.Add(_adsManager->RewardedVideoShownEvent(), [this](const AdInfo& i) { OnRvShown(i); });
    _adsSubscriptions.Add(_adsManager->RewardedVideoClosedEvent(),
                          [this](const AdInfo& i, bool rewarded) { OnRVClosed(i, rewarded); });
}

void AdUsageAnalyticsProvider::OnInterstitialShown(const AdInfo& info) {
    // Held at INT_MAX instead of wrapping to a negative total.
    _totalFSImpression = NumberUtils::AddSaturated(_totalFSImpression, 1);
    Save(true);
    DispatchInterstitialShownEvent(info);
}

void AdUsageAnalyticsProvider::OnInterstitialClosed(const AdInfo& info) {
    DispatchInterstitialClosedEvent(info);
}

void AdUsageAnalyticsProvider::OnRvShown(const AdInfo& info) {
    _totalRVImpression = NumberUtils::AddSaturated(_totalRVImpression, 1);
    Save(true);
    DispatchRVImpressionEvent(info);
}

void AdUsageAnalyticsProvider::OnRVClosed(const AdInfo& info, bool rewarded) {
    // A video closed early is forwarded too, but changes no total: three shown and two rewarded
    // gives 3 and 2.
    if (rewarded) {
        _totalRVCompleted = NumberUtils::AddSaturated(_totalRVCompleted, 1);
        Save(true);
    }
    DispatchRVRewardedEvent(info, rewarded);
}

}  // namespace KelvoGames::Analytics
