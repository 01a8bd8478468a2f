#pragma once
// Parameter keys shared by many analytics events.

namespace KelvoGames::Analytics {

struct AnalyticsEventParamKeys {
    static constexpr const char* CohortKey = "Cohort";                    // int
    static constexpr const char* CurrentMoneyKey = "CurrentMoney";        // int
    static constexpr const char* CurrentLevelKey = "CurrentLevel";        // int, level index + 1
    static constexpr const char* TotalInGameTimeKey = "TotalInGameTime";  // int seconds, all sessions
    static constexpr const char* DurationKey = "Duration";  // int seconds of the level just ended

    // Written directly by the advert, purchase and distribution events.
    static constexpr const char* PlacementKey = "Placement";
    static constexpr const char* CurrencyKey = "Currency";
    static constexpr const char* RevenueKey = "Revenue";
    static constexpr const char* NameKey = "Name";
    static constexpr const char* PriceKey = "Price";
    static constexpr const char* IsPurchasedKey = "IsPurchased";
    static constexpr const char* FailReasonKey = "FailReason";
    static constexpr const char* LastKey = "Last";
    static constexpr const char* PreLastKey = "PreLast";
    static constexpr const char* PrePreLastKey = "PrePreLast";
    static constexpr const char* Concat2Key = "Concat2";
    static constexpr const char* Concat3Key = "Concat3";
};

}  // namespace KelvoGames::Analytics
