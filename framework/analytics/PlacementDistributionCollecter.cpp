/*
 * Translates moments of play into placement names and passes them to the event distribution
 * provider. The first OnEnable subscribes to the level events and, if the scene reference is set,
 * to the advert events; the handlers then funnel through Add. The sources are independent: without
 * a game manager the adverts are still recorded, and without a distribution provider Add does
 * nothing.
 */
#include "framework/analytics/PlacementDistributionCollecter.h"

#include "engine/log/Log.h"
#include "framework/analytics/DistributionPlacements.h"
#include "framework/analytics/EventDistributionProvider.h"
#include "framework/analytics/ILevelEventSource.h"

namespace KelvoGames::Analytics {

void PlacementDistributionCollecter::OnEnable() {
    // OnEnable can run again after the component is disabled and re-enabled, while the
    // subscriptions last until OnDestroy. Without this guard a second run would subscribe twice
    // and record each moment double.
    if (_wasEnabled) return;
    _wasEnabled = true;
    if (ILevelEventSource* game = ILevelEventSource::Find()) {
        _subscriptions.Add(game->LevelStartEvent(), [this](int i) { OnLevelStart(i); });
        _subscriptions.Add(game->LevelCompletedEvent(), [this](int i) { OnLevelCompleted(i); });
        _subscriptions.Add(game->LevelFailEvent(), [this](int i) { OnLevelFail(i); });
    } else {
        engine::Log::Warning(
            "ANALYTICS: PlacementDistributionCollecter found no game manager; levels are not recorded", this);
    }
    _eventDistributionProvider = EventDistributionProvider::Instance();
    if (_adUsageAnalyticsProvider) {
        _subscriptions.Add(_adUsageAnalyticsProvider->InterstitialShownEvent,
                           [this](const AdInfo& i) { OnInterstitialShown(i); });
        _subscriptions.Add(_adUsageAnalyticsProvider->RewardedVideoClosedEvent,
                           [this](const AdInfo& i, bool rewarded) { OnRvShown(i, rewarded); });
    }
}

void PlacementDistributionCollecter::Add(const char* placement) {
    if (_eventDistributionProvider) _eventDistributionProvider->AddPlacement(placement);
}

void PlacementDistributionCollecter::OnLevelStart(int) {
    Add(DistributionPlacements::LvlSrt);
}
void PlacementDistributionCollecter::OnLevelCompleted(int) {
    Add(DistributionPlacements::LvlCpl);
}
void PlacementDistributionCollecter::OnLevelFail(int) {
    Add(DistributionPlacements::LvlFl);
}
void PlacementDistributionCollecter::OnInterstitialShown(const AdInfo&) {
    Add(DistributionPlacements::Fs);
}
// Bound to the closed event, so the placement is recorded when the video ends, whether or not a
// reward was given.
void PlacementDistributionCollecter::OnRvShown(const AdInfo&, bool) {
    Add(DistributionPlacements::Rv);
}

}  // namespace KelvoGames::Analytics
