/*
 * Turns each purchase attempt forwarded by the usage provider into one analytics event. Awake
 * subscribes to the provider, and OnIapPurchased then fills a bag for the attempt and gives the
 * listeners both the event and the original purchase info.
 */
#include "framework/analytics/IAPAnalyticsDispatcher.h"

#include "framework/analytics/AnalyticsEventNames.h"
#include "framework/analytics/AnalyticsEventParamKeys.h"

namespace KelvoGames::Analytics {

void IAPAnalyticsDispatcher::Awake() {
    AbstractAnalyticsDispatcher::Awake();
    // With no provider set, nothing is subscribed and no purchase event is sent.
    if (_iapUsageAnalyticsProvider)
        _subscriptions.Add(_iapUsageAnalyticsProvider->IAPPurchasedEvent,
                           [this](const IAPPurchasingInfo& info) { OnIapPurchased(info); });
}

void IAPAnalyticsDispatcher::OnIapPurchased(const IAPPurchasingInfo& info) {
    using Keys = AnalyticsEventParamKeys;
    // A new bag for each attempt keeps values of an earlier purchase out of this one.
    auto parameters = std::make_shared<AnalyticsParameters>();
    CommonAnalyticsParamHelper::AddCohort(_commonAnalyticsParamHelper, *parameters);
    parameters->SetString(Keys::NameKey, info.id);
    parameters->SetFloat(Keys::PriceKey, info.price);
    parameters->SetBool(Keys::IsPurchasedKey, info.isPurchased);
    parameters->SetString(Keys::CurrencyKey, info.currencyCode);
    parameters->SetString(Keys::FailReasonKey, info.failReason);
    parameters->SetString(Keys::PlacementKey, info.placement);
    auto data = MakeEvent(AnalyticsEventNames::IapKey, parameters);
    ForEachListener([&](IIAPAnalyticsListener& l) { l.OnIapPurchaseProcessed(info, data); });
}

}  // namespace KelvoGames::Analytics
