#pragma once
// DebugAdsManager: simulates full-screen adverts and rewarded videos so the analytics chain runs
// without an advert service. The Show... operations are for tests and the debug panel; a simulated
// advert closes one second of real time after it was shown, independently of other simulations.

#include <string>

#include "framework/analytics/IAdsManager.h"
#include "framework/core/Singleton.h"

namespace KelvoGames {

class DebugAdsManager : public Singleton<DebugAdsManager>, public IAdsManager {
    ENGINE_COMPONENT(DebugAdsManager)

    // Scene settings; the placements are read once, at creation.
    std::string _FS_Placement = "DebugFS";
    std::string _RV_Placement = "DebugRV";
    bool _isRVAvailable = true;
    bool _isFSReady = true;

    static constexpr float CloseDelaySeconds = 1.0f;

    void Awake() override;

    virtual void ShowDebugFS();
    virtual void ShowDebugRV_WithReward() { ShowDebugRV(true); }
    virtual void ShowDebugRV_WithoutReward() { ShowDebugRV(false); }

    engine::Event<const AdInfo&>& InterstitialShownEvent() override { return _interstitialShownEvent; }
    engine::Event<const AdInfo&>& InterstitialClosedEvent() override { return _interstitialClosedEvent; }
    engine::Event<const AdInfo&>& RewardedVideoShownEvent() override { return _rewardedVideoShownEvent; }
    engine::Event<const AdInfo&, bool>& RewardedVideoClosedEvent() override {
        return _rewardedVideoClosedEvent;
    }
    engine::Event<bool>& RewardedVideoAvailabilityChangedEvent() override {
        return _availabilityChangedEvent;
    }
    bool IsRewardedVideoAvailable() const override { return _isRVAvailable; }
    bool IsInterstitialAdReady() const override { return _isFSReady; }

protected:
    virtual void ShowDebugRV(bool rewarded);
    virtual void DispatchRvShown(const AdInfo& info) { _rewardedVideoShownEvent.Raise(info); }
    virtual void DispatchRvClosed(const AdInfo& info, bool rewarded) {
        _rewardedVideoClosedEvent.Raise(info, rewarded);
    }
    virtual void DispatchInterstitialShown(const AdInfo& info) { _interstitialShownEvent.Raise(info); }
    virtual void DispatchInterstitialClosed(const AdInfo& info) { _interstitialClosedEvent.Raise(info); }

private:
    engine::Event<const AdInfo&> _interstitialShownEvent;
    engine::Event<const AdInfo&> _interstitialClosedEvent;
    engine::Event<const AdInfo&> _rewardedVideoShownEvent;
    engine::Event<const AdInfo&, bool> _rewardedVideoClosedEvent;
    engine::Event<bool> _availabilityChangedEvent;  // for real integrations; never raised here
    AdInfo _rvInfo;
    AdInfo _fsInfo;
};

}  // namespace KelvoGames
