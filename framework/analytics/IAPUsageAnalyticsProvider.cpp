/*
 * Adds up successful purchases and passes each attempt on, with the purchase manager found through
 * a scene transform.
 */
#include "framework/analytics/IAPUsageAnalyticsProvider.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace KelvoGames::Analytics {

void IAPUsageAnalyticsProvider::Awake() {
    // An unset transform and an object without a manager both give null and end in the warning.
    IIAPManager* manager =
        _iapManagerTransform ? _iapManagerTransform->gameObject().GetComponent<IIAPManager>() : nullptr;
    if (!manager) {
        engine::Log::Warning(
            "ANALYTICS: IAPUsageAnalyticsProvider has no purchase manager; purchases are not counted", this);
        return;
    }
    _iapSubscriptions.Add(manager->IAPPurchasingProcessedEvent(),
                          [this](const IAPPurchasingInfo& info) { OnIapPurchased(info); });
}

void IAPUsageAnalyticsProvider::OnIapPurchased(const IAPPurchasingInfo& info) {
    if (info.isPurchased) {
        _totalIAPSpent += info.price;
        _currencyCode = info.currencyCode;
        Save(true);
    }
    // With a total of 5, a successful purchase at 2 lets handlers read 7, while a failed one
    // leaves them reading 5.
    DispatchIapPurchasedEvent(info);
}

}  // namespace KelvoGames::Analytics
