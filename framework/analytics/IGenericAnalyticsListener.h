#pragma once
#include "framework/analytics/AnalyticsEventData.h"

// Receives the custom events game code sends through GenericAnalyticsDispatcher.
class IGenericAnalyticsListener {
public:
    virtual ~IGenericAnalyticsListener() = default;
    virtual void OnCustomEvent(const KelvoGames::Analytics::AnalyticsEventData& data) = 0;
};
