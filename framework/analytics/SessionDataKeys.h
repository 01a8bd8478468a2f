#pragma once
// Keys of the per-session summary kept by the session data provider.

namespace KelvoGames::Analytics {

struct SessionDataKeys {
    static constexpr const char* SessionDurationKey = "SessionDuration";      // int
    static constexpr const char* SessionPlaytimeKey = "SessionPlaytime";      // float
    static constexpr const char* LevelsCompletedKey = "LevelsCompleted";      // int
    static constexpr const char* MoneySpentKey = "MoneySpent";                // for games with money
    static constexpr const char* MoneyEarnedKey = "MoneyEarned";              // for games with money
    static constexpr const char* InterstitialCountKey = "InterstitialCount";  // int
    static constexpr const char* RvImpressionCountKey = "RvImpressionCount";  // int
    static constexpr const char* RvCompletedCountKey = "RvCompletedCount";    // int
};

}  // namespace KelvoGames::Analytics
