#pragma once
#include <string>

namespace KelvoGames {

// The outcome of one in-app purchase attempt.
struct IAPPurchasingInfo {
    std::string id;            // store product identifier
    bool isPurchased = false;  // the attempt succeeded
    std::string failReason;    // empty on success
    std::string placement;     // where in the game the purchase was offered
    float price = 0;           // in `currencyCode`
    std::string currencyCode;
};

}  // namespace KelvoGames
