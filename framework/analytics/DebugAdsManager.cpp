#include "framework/analytics/DebugAdsManager.h"

#include "engine/log/Log.h"

namespace KelvoGames {

void DebugAdsManager::Awake() {
    Singleton::Awake();
    _rvInfo = AdInfo{_RV_Placement, "Debug", 0};
    _fsInfo = AdInfo{_FS_Placement, "Debug", 0};
}

void DebugAdsManager::ShowDebugFS() {
    if (!_isFSReady) {
        engine::Log::Warning("ADS: FS is not available", this);
        return;
    }
    DispatchInterstitialShown(_fsInfo);
    engine::Log::Info("ADS: Debug FS Shown", this);
    // A routine in real time: it stops with this manager, so a closing never outlives its record.
    StartCoroutine(CloseFSLater());
}

void DebugAdsManager::ShowDebugRV(bool rewarded) {
    if (!_isRVAvailable) {
        engine::Log::Warning("ADS: RV is not available", this);
        return;
    }
    DispatchRvShown(_rvInfo);
    engine::Log::Info("ADS: Debug RV Shown", this);
    StartCoroutine(CloseRVLater(rewarded));
}

engine::Routine DebugAdsManager::CloseFSLater() {
    co_await engine::WaitForSecondsRealtime(CloseDelaySeconds);
    DispatchInterstitialClosed(_fsInfo);
    engine::Log::Info("ADS: Debug FS Closed", this);
}

engine::Routine DebugAdsManager::CloseRVLater(bool rewarded) {
    co_await engine::WaitForSecondsRealtime(CloseDelaySeconds);
    DispatchRvClosed(_rvInfo, rewarded);
    engine::Log::Info(std::string("ADS: Debug RV Closed, isRewarded: ") + (rewarded ? "True" : "False"), this);
}

}  // namespace KelvoGames
