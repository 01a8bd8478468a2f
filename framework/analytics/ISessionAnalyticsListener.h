#pragma once
#include "framework/analytics/AnalyticsEventData.h"

// Receives "FirstRun", the previous session's summary ("Session") and the entry and exit event
// distributions ("EED", "XED").
class ISessionAnalyticsListener {
public:
    virtual ~ISessionAnalyticsListener() = default;
    virtual void OnFirstRun(const KelvoGames::Analytics::AnalyticsEventData& data) = 0;
    virtual void OnSessionDataUpdated(const KelvoGames::Analytics::AnalyticsEventData& data) = 0;
    virtual void OnEntryEventHandler(const KelvoGames::Analytics::AnalyticsEventData& data) = 0;
    virtual void OnExitEventHandler(const KelvoGames::Analytics::AnalyticsEventData& data) = 0;
};
