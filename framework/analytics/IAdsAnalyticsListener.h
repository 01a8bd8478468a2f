/*
 * Gives advert listeners one callback per kind of event, each with its event data; an implementer
 * must define all four.
 */
#pragma once
#include "framework/analytics/AnalyticsEventData.h"

// Receives the advert events ("FSShown", "FSClosed", "RVShown", "RVCompleted").
class IAdsAnalyticsListener {
public:
    // Virtual, so deleting through this interface runs the implementer's destructor.
    virtual ~IAdsAnalyticsListener() = default;
    virtual void OnInterstitialShown(const KelvoGames::Analytics::AnalyticsEventData& data) = 0;
    virtual void OnInterstitialClosed(const KelvoGames::Analytics::AnalyticsEventData& data) = 0;
    virtual void OnRvShown(const KelvoGames::Analytics::AnalyticsEventData& data) = 0;
    virtual void OnRvCompleted(const KelvoGames::Analytics::AnalyticsEventData& data) = 0;
};
