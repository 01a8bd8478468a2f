#pragma once
// PlacementDistributionCollecter: feeds the event distribution window with the moments of play:
// level start, win and loss from the game manager, full-screen adverts shown and rewarded videos
// closed (with or without reward) from the advert usage provider.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "framework/analytics/AdUsageAnalyticsProvider.h"
#include "framework/analytics/EventSubscriptions.h"

namespace KelvoGames::Analytics {

class EventDistributionProvider;

class PlacementDistributionCollecter : public engine::Behaviour {
    ENGINE_COMPONENT(PlacementDistributionCollecter)

    engine::Ref<AdUsageAnalyticsProvider> _adUsageAnalyticsProvider;  // scene reference

    void OnEnable() override;
    void OnDestroy() override { _subscriptions.Clear(); }

protected:
    virtual void OnLevelStart(int levelIndex);
    virtual void OnLevelCompleted(int levelIndex);
    virtual void OnLevelFail(int levelIndex);
    virtual void OnInterstitialShown(const AdInfo& info);
    virtual void OnRvShown(const AdInfo& info, bool rewarded);

private:
    void Add(const char* placement);
    engine::Ref<EventDistributionProvider> _eventDistributionProvider;
    EventSubscriptions _subscriptions;
    bool _wasEnabled = false;
};

}  // namespace KelvoGames::Analytics
