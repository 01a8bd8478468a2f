#pragma once
// IIAPManager: how the analytics layer hears of in-app purchase attempts. A real store
// integration implements it on a scene component; DebugIAPManager simulates one.

#include <string>

#include "engine/core/Event.h"
#include "framework/analytics/IAPPurchasingInfo.h"

namespace KelvoGames {

class IIAPManager {
public:
    virtual ~IIAPManager() = default;

    // Raised once per processed attempt, successful or not.
    virtual engine::Event<const IAPPurchasingInfo&>& IAPPurchasingProcessedEvent() = 0;
    virtual std::string CurrencyCode() const = 0;
};

}  // namespace KelvoGames
