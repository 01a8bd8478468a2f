/*
 * Offers the IIAPManager interface with a fixed product, price and placement, so purchase
 * listeners can be exercised by calling one of the two test methods.
 */
#pragma once
// DebugIAPManager: simulates purchase attempts of one test product, for tests and the debug panel.

#include <string>

#include "framework/analytics/IIAPManager.h"
#include "framework/core/Singleton.h"

namespace KelvoGames {

class DebugIAPManager : public Singleton<DebugIAPManager>, public IIAPManager {
    ENGINE_COMPONENT(DebugIAPManager)

    static constexpr const char* TestProductId = "debug.test_product";
    static constexpr float TestPrice = 2.99f;
    static constexpr const char* TestPlacement = "TestPlacement";

    engine::Event<const IAPPurchasingInfo&>& IAPPurchasingProcessedEvent() override {
        return _processedEvent;
    }
    // Read anew for each simulated purchase, so an override also changes the currency in the
    // records.
    std::string CurrencyCode() const override { return "USD"; }

    virtual void TestIAPPurchasingProcessedSuccess();
    virtual void TestIAPPurchasingProcessedFail();

protected:
    // The record passed in is a temporary of the calling test method and is gone once that call
    // ends; a subscriber that needs it later must copy it.
    virtual void DispatchIAPPurchasingProcessed(const IAPPurchasingInfo& info) {
        _processedEvent.Raise(info);
    }

private:
    IAPPurchasingInfo TestPurchase(bool purchased, std::string failReason) const;

    engine::Event<const IAPPurchasingInfo&> _processedEvent;
};

}  // namespace KelvoGames
