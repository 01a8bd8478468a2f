#pragma once
// IAdsManager: how the analytics layer hears of adverts. A real advert integration implements it
// on a scene component; DebugAdsManager simulates one. The AdInfo of a notification belongs to the
// manager and is only valid during the call.

#include "engine/core/Event.h"
#include "framework/analytics/AdInfo.h"

namespace KelvoGames {

class IAdsManager {
public:
    virtual ~IAdsManager() = default;

    virtual engine::Event<const AdInfo&>& InterstitialShownEvent() = 0;
    virtual engine::Event<const AdInfo&>& InterstitialClosedEvent() = 0;
    virtual engine::Event<const AdInfo&>& RewardedVideoShownEvent() = 0;
    // (info, rewarded): rewarded is true when the video was watched to its reward.
    virtual engine::Event<const AdInfo&, bool>& RewardedVideoClosedEvent() = 0;
    virtual engine::Event<bool>& RewardedVideoAvailabilityChangedEvent() = 0;

    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual bool IsInterstitialAdReady() const = 0;
};

}  // namespace KelvoGames
