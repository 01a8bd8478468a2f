/*
 * Simulated purchases are logged and raised on the purchase event at once, with no store involved.
 */
#include "framework/analytics/DebugIAPManager.h"

#include "engine/log/Log.h"

namespace KelvoGames {

// Both outcomes share product, placement, price and currency; only the purchased flag and the
// reason for failing differ.
IAPPurchasingInfo DebugIAPManager::TestPurchase(bool purchased, std::string failReason) const {
    return IAPPurchasingInfo{TestProductId, purchased, std::move(failReason),
                             TestPlacement, TestPrice, CurrencyCode()};
}

void DebugIAPManager::TestIAPPurchasingProcessedSuccess() {
    engine::Log::Info("IAP: Debug purchase succeeded", this);
    DispatchIAPPurchasingProcessed(TestPurchase(true, ""));
}

void DebugIAPManager::TestIAPPurchasingProcessedFail() {
    engine::Log::Info("IAP: Debug purchase failed", this);
    _processedEvent.Raise(TestPurchase(false, "UserCancelled"));
}

}  // namespace KelvoGames
