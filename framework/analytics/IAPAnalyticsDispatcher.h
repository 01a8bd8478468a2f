/*
 * Links the purchase provider to the purchase listeners through a subscription that Awake makes
 * and OnDestroy drops.
 */
#pragma once
// IAPAnalyticsDispatcher: "IAP" for every processed purchase attempt, successful or not.

#include "engine/core/Ref.h"
#include "framework/analytics/AbstractAnalyticsDispatcher.h"
#include "framework/analytics/CommonAnalyticsParamHelper.h"
#include "framework/analytics/EventSubscriptions.h"
#include "framework/analytics/IAPUsageAnalyticsProvider.h"
#include "framework/analytics/IIAPAnalyticsListener.h"

namespace KelvoGames::Analytics {

class IAPAnalyticsDispatcher : public AbstractAnalyticsDispatcher<IIAPAnalyticsListener> {
    ENGINE_COMPONENT(IAPAnalyticsDispatcher)

    engine::Ref<CommonAnalyticsParamHelper> _commonAnalyticsParamHelper;  // scene reference
    // Its event is raised after the purchase is counted, so a total read from the provider during
    // dispatch includes the current purchase.
    engine::Ref<IAPUsageAnalyticsProvider> _iapUsageAnalyticsProvider;    // scene reference

    void Awake() override;
    // The handler captures this, so it must not stay subscribed after the component is gone.
    void OnDestroy() override { _subscriptions.Clear(); }

protected:
    virtual void OnIapPurchased(const IAPPurchasingInfo& info);

private:
    EventSubscriptions _subscriptions;
};

}  // namespace KelvoGames::Analytics
