#pragma once
// SessionAnalyticsDispatcher: "FirstRun" (at most once per run), "Session" (the previous session's
// summary after the common parameters; a summary key named like a common one wins), and the entry
// and exit distributions "EED" and "XED".

#include "engine/core/Ref.h"
#include "framework/analytics/AbstractAnalyticsDispatcher.h"
#include "framework/analytics/CommonAnalyticsParamHelper.h"
#include "framework/analytics/EventDistributionInfo.h"
#include "framework/analytics/EventSubscriptions.h"
#include "framework/analytics/ISessionAnalyticsListener.h"

namespace KelvoGames::Analytics {

class TotalPlayedSessionCountProvider;
class EventDistributionProvider;
class SessionDataProvider;

class SessionAnalyticsDispatcher : public AbstractAnalyticsDispatcher<ISessionAnalyticsListener> {
    ENGINE_COMPONENT(SessionAnalyticsDispatcher)

    engine::Ref<CommonAnalyticsParamHelper> _commonAnalyticsParamHelper;  // scene reference

    void Awake() override;
    void OnDestroy() override;

protected:
    virtual void OnFirstRun();
    virtual void OnSessionDataUpdated(const AnalyticsParameters& sessionData);
    virtual void OnEntryEvent(const EventDistributionInfo& info);
    virtual void OnExitEvent(const EventDistributionInfo& info);
    virtual void EventDistributionParams(const EventDistributionInfo& info,
                                         AnalyticsParameters& parameters) const;

private:
    std::shared_ptr<AnalyticsParameters> CommonParameters() const;
    EventSubscriptions _firstRunSubscription;
    EventSubscriptions _subscriptions;
};

}  // namespace KelvoGames::Analytics
