#pragma once
// AdUsageAnalyticsProvider: lifetime counts of full-screen advert impressions, rewarded video
// impressions and rewarded videos watched to their reward. It hears the advert manager on the
// object `_adsManagerTransform` points at, counts, saves, then forwards every notification
// unchanged, so its listeners read counters that are already durable.

#include <climits>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "framework/analytics/EventSubscriptions.h"
#include "framework/analytics/IAdsManager.h"
#include "framework/persistence/SerializableComponent.h"

namespace KelvoGames::Analytics {

class AdUsageAnalyticsProvider : public engine::Behaviour, public Serialization::SerializableComponent {
    ENGINE_COMPONENT(AdUsageAnalyticsProvider)

    engine::Ref<engine::Transform> _adsManagerTransform;  // scene reference

    engine::Event<const AdInfo&> InterstitialShownEvent;
    engine::Event<const AdInfo&> InterstitialClosedEvent;
    engine::Event<const AdInfo&> RewardedVideoShownEvent;
    engine::Event<const AdInfo&, bool> RewardedVideoClosedEvent;  // (info, rewarded)

    virtual int TotalFSImpression() const { return _totalFSImpression; }
    virtual int TotalRVImpression() const { return _totalRVImpression; }
    virtual int TotalRVCompleted() const { return _totalRVCompleted; }

    void Awake() override;
    void OnDestroy() override { _adsSubscriptions.Clear(); }

protected:
    virtual void SetupAdEvents();
    virtual void OnInterstitialShown(const AdInfo& info);
    virtual void OnInterstitialClosed(const AdInfo& info);
    virtual void OnRvShown(const AdInfo& info);
    virtual void OnRVClosed(const AdInfo& info, bool rewarded);
    virtual void DispatchInterstitialShownEvent(const AdInfo& info) { InterstitialShownEvent.Raise(info); }
    virtual void DispatchInterstitialClosedEvent(const AdInfo& info) { InterstitialClosedEvent.Raise(info); }
    virtual void DispatchRVImpressionEvent(const AdInfo& info) { RewardedVideoShownEvent.Raise(info); }
    virtual void DispatchRVRewardedEvent(const AdInfo& info, bool rewarded) {
        RewardedVideoClosedEvent.Raise(info, rewarded);
    }

protected:
    void DeclareFields(Serialization::FieldList& fields) override {
        fields.Add("_totalFSImpression", _totalFSImpression);
        fields.Add("_totalRVImpression", _totalRVImpression);
        fields.Add("_totalRVCompleted", _totalRVCompleted);
    }
    void OnStatesRead() override {
        KeepInRange(_totalFSImpression, "_totalFSImpression", 0, INT_MAX);
        KeepInRange(_totalRVImpression, "_totalRVImpression", 0, INT_MAX);
        KeepInRange(_totalRVCompleted, "_totalRVCompleted", 0, INT_MAX);
    }

private:
    int _totalFSImpression = 0;
    int _totalRVImpression = 0;
    int _totalRVCompleted = 0;
    IAdsManager* _adsManager = nullptr;  // lives on _adsManagerTransform's object; used only while it does
    EventSubscriptions _adsSubscriptions;
};

}  // namespace KelvoGames::Analytics
