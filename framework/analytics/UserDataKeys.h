#pragma once
// Keys of the user properties published by the user data provider.

namespace KelvoGames::Analytics {

struct UserDataKeys {
    static constexpr const char* CohortKey = "Cohort";                        // int
    static constexpr const char* CurrentMoneyKey = "CurrentMoney";            // int
    static constexpr const char* CurrentLevelKey = "CurrentLevel";            // int
    static constexpr const char* TotalIAPSpentKey = "TotalIAPSpent";          // float
    static constexpr const char* CurrencyCodeKey = "Currency";                // string
    static constexpr const char* TotalInLevelTime = "TotalInLevelTime";       // int
    static constexpr const char* TotalInGameTimeKey = "TotalInGameTime";      // int
    static constexpr const char* TotalFSImpressionKey = "FSImpression";       // int
    static constexpr const char* TotalRVImpressionKey = "RVImpression";       // int
    static constexpr const char* TotalRVCompletedKey = "RVCompleted";         // int
    static constexpr const char* TotalSessionCountKey = "TotalSessionCount";  // int
    static constexpr const char* UniqueDaysKey = "UniqueDays";                // int
};

}  // namespace KelvoGames::Analytics
