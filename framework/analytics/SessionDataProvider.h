#pragma once
// SessionDataProvider: counts what happens in a session (full-screen adverts, rewarded videos,
// levels won, play time), stores the summary as JSON when the session ends, and at the next real
// session start hands the stored summary on through SessionDataUpdatedEvent ("Session"). A
// resumption within the pause threshold takes the stored summary back and goes on counting.
//
// A stored summary that does not parse is logged with its text and dropped; counting goes on
// from an empty summary.

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "framework/analytics/AdUsageAnalyticsProvider.h"
#include "framework/analytics/AnalyticsParameters.h"
#include "framework/analytics/EventSubscriptions.h"
#include "framework/core/Singleton.h"
#include "framework/persistence/SerializableComponent.h"

namespace KelvoGames::Analytics {

class InGameTimeProvider;
class InLevelTimeProvider;

class SessionDataProvider : public Singleton<SessionDataProvider>,
                            public Serialization::SerializableComponent {
    ENGINE_COMPONENT(SessionDataProvider)

    engine::Ref<AdUsageAnalyticsProvider> _adUsageAnalyticsProvider;  // scene reference; may be absent

    engine::Event<const AnalyticsParameters&> SessionDataUpdatedEvent;

    void Awake() override;
    void OnDestroySpecific() override { _subscriptions.Clear(); }

    const AnalyticsParameters& CurrentSessionData() const { return _sessionData; }
    const std::string& StoredSessionDataJson() const { return _sessionDataJson; }

protected:
    virtual void SetupAdEvents();
    virtual void OnInterstitialShown(const AdInfo& info);
    virtual void OnRvShown(const AdInfo& info);
    virtual void OnRvRewarded(const AdInfo& info, bool rewarded);
    virtual void SetupLevelUpEvents();
    virtual void OnLevelUp(int levelIndex);
    virtual void SetupSessionEvents();
    virtual void OnSessionStart(bool wasPaused);
    virtual void OnSessionEnd();
    virtual void UpdateData();
    virtual void DispatchSessionUpdatedEvent(const AnalyticsParameters& data) {
        SessionDataUpdatedEvent.Raise(data);
    }

protected:
    void DeclareFields(Serialization::FieldList& fields) override {
        fields.Add("_sessionDataJson", _sessionDataJson);
    }

private:
    std::string _sessionDataJson;
    AnalyticsParameters _sessionData;
    static constexpr size_t kSummaryRoom = 8;
    engine::Ref<InLevelTimeProvider> _inLevelTimeProvider;
    engine::Ref<InGameTimeProvider> _inGameTimeProvider;
    EventSubscriptions _subscriptions;
};

}  // namespace KelvoGames::Analytics
