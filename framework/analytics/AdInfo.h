#pragma once
#include <string>

namespace KelvoGames {

// What an advert manager reports with each advert notification.
struct AdInfo {
    std::string placement;     // where in the game the advert was shown
    std::string currencyCode;  // currency of `revenue`
    float revenue = 0;
};

}  // namespace KelvoGames
