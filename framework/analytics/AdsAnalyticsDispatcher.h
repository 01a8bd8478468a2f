#pragma once
// AdsAnalyticsDispatcher: "FSShown", "FSClosed", "RVShown" and "RVCompleted" (only for a video
// watched to its reward) from the advert usage provider.

#include "engine/core/Ref.h"
#include "framework/analytics/AbstractAnalyticsDispatcher.h"
#include "framework/analytics/AdUsageAnalyticsProvider.h"
#include "framework/analytics/CommonAnalyticsParamHelper.h"
#include "framework/analytics/EventSubscriptions.h"
#include "framework/analytics/IAdsAnalyticsListener.h"

namespace KelvoGames::Analytics {

class AdsAnalyticsDispatcher : public AbstractAnalyticsDispatcher<IAdsAnalyticsListener> {
    ENGINE_COMPONENT(AdsAnalyticsDispatcher)

    engine::Ref<CommonAnalyticsParamHelper> _commonAnalyticsParamHelper;  // scene reference
    engine::Ref<AdUsageAnalyticsProvider> _adUsageAnalyticsProvider;      // scene reference

    void Awake() override;
    void OnDestroy() override { _subscriptions.Clear(); }

protected:
    virtual void OnInterstitialShown(const AdInfo& info);
    virtual void OnInterstitialClosed(const AdInfo& info);
    virtual void OnRvShown(const AdInfo& info);
    virtual void OnRvClosed(const AdInfo& info, bool rewarded);

private:
    AnalyticsEventData AdEvent(const char* name, const AdInfo& info) const;
    EventSubscriptions _subscriptions;
};

}  // namespace KelvoGames::Analytics
