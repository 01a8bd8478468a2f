/*
 * Each simulated advert raises its shown event at once and its closed event from a delayed call,
 * both with the AdInfo record that Awake filled. Awake therefore has to run before the first show.
 */
#include "framework/analytics/DebugAdsManager.h"

#include "engine/log/Log.h"
#include "engine/tween/Tween.h"

namespace KelvoGames {

void DebugAdsManager::Awake() {
    Singleton::Awake();
    _rvInfo = AdInfo{_RV_Placement, "Debug", 0};
    _fsInfo = AdInfo{_FS_Placement, "Debug", 0};
}

void DebugAdsManager::ShowDebugFS() {
    // Showing does not clear the flag, so a second call before the first closing starts another
    // simulation with its own shown and closed events.
    if (!_isFSReady) {
        engine::Log::Warning("ADS: FS is not available", this);
        return;
    }
    DispatchInterstitialShown(_fsInfo);
    engine::Log::Info("ADS: Debug FS Shown", this);
    // Real time; targeted at this manager, so a closing never outlives the record it reports.
    engine::Tween::DelayedCall(CloseDelaySeconds, [this] {
        DispatchInterstitialClosed(_fsInfo);
        engine::Log::Info("ADS: Debug FS Closed", this);
    }).SetTarget(this);
}

void DebugAdsManager::ShowDebugRV(bool rewarded) {
    if (!_isRVAvailable) {
        engine::Log::Warning("ADS: RV is not available", this);
        return;
    }
    DispatchRvShown(_rvInfo);
    engine::Log::Info("ADS: Debug RV Shown", this);
    // The reward result is captured by value, so overlapping videos each close with their own.
    engine::Tween::DelayedCall(CloseDelaySeconds, [this, rewarded] {
        DispatchRvClosed(_rvInfo, rewarded);
        engine::Log::Info(std::string("ADS: Debug RV Closed, isRewarded: ") + (rewarded ? "True" : "False"),
                          this);
    }).SetTarget(this);
}

}  // namespace KelvoGames
