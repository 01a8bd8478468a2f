/*
 * Hands listeners the purchase info next to its event, so they need not read the values back from
 * the parameters.
 */
#pragma once
#include "framework/analytics/AnalyticsEventData.h"
#include "framework/analytics/IAPPurchasingInfo.h"

// Receives "IAP", one per processed purchase attempt.
class IIAPAnalyticsListener {
public:
    virtual ~IIAPAnalyticsListener() = default;
    virtual void OnIapPurchaseProcessed(const KelvoGames::IAPPurchasingInfo& info,
                                        const KelvoGames::Analytics::AnalyticsEventData& data) = 0;
};
