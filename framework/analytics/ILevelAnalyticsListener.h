#pragma once
#include "framework/analytics/AnalyticsEventData.h"

// Receives the level events; `levelIndex` is zero-based, the parameters carry the one-based number.
class ILevelAnalyticsListener {
public:
    virtual ~ILevelAnalyticsListener() = default;
    virtual void OnLevelStart(int levelIndex, const KelvoGames::Analytics::AnalyticsEventData& data) = 0;
    virtual void OnLevelFailed(int levelIndex, const KelvoGames::Analytics::AnalyticsEventData& data) = 0;
    virtual void OnLevelComplete(int levelIndex, const KelvoGames::Analytics::AnalyticsEventData& data) = 0;
};
