/*
 * Reports the first run, the session summary and the entry and exit distributions to the session
 * listeners. Awake subscribes to three providers, each optional: if one is missing, its events are
 * just not sent and the others still work. Each handler builds a new parameter set, wraps it under
 * its event name with MakeEvent and passes it on. The first-run subscription has its own holder,
 * so it can be dropped alone while the others go on.
 */
#include "framework/analytics/SessionAnalyticsDispatcher.h"

#include "engine/log/Log.h"
#include "framework/analytics/AnalyticsEventNames.h"
#include "framework/analytics/AnalyticsEventParamKeys.h"
#include "framework/analytics/EventDistributionProvider.h"
#include "framework/analytics/SessionDataProvider.h"
#include "framework/analytics/TotalPlayedSessionCountProvider.h"

namespace KelvoGames::Analytics {

void SessionAnalyticsDispatcher::Awake() {
    AbstractAnalyticsDispatcher::Awake();
    if (auto* sessions = TotalPlayedSessionCountProvider::Instance())
        _firstRunSubscription.Add(sessions->FirstRunEvent, [this]() {
            // Once per run, even if raised again.
            _firstRunSubscription.Clear();
            OnFirstRun();
        });
    if (auto* distribution = EventDistributionProvider::Instance()) {
        _subscriptions.Add(distribution->EntryEvent,
                           [this](const EventDistributionInfo& i) { OnEntryEvent(i); });
        _subscriptions.Add(distribution->ExitEvent,
                           [this](const EventDistributionInfo& i) { OnExitEvent(i); });
    }
    if (auto* sessionData = SessionDataProvider::Instance())
        _subscriptions.Add(sessionData->SessionDataUpdatedEvent,
                           [this](const AnalyticsParameters& data) { OnSessionDataUpdated(data); });
}

// Both holders are cleared because the callbacks capture this and must not be called once the
// component is gone. Clearing the first-run holder again after it has fired is expected.
void SessionAnalyticsDispatcher::OnDestroy() {
    _subscriptions.Clear();
    _firstRunSubscription.Clear();
}

// Returns a new set on each call, so the values a handler adds do not leak into another event.
std::shared_ptr<AnalyticsParameters> SessionAnalyticsDispatcher::CommonParameters() const {
    auto parameters = std::make_shared<AnalyticsParameters>();
    CommonAnalyticsParamHelper::AddCommonParams(_commonAnalyticsParamHelper, *parameters);
    return parameters;
}

// Unlike the other events here, this one carries the cohort alone and not the full common
// parameters.
void SessionAnalyticsDispatcher::OnFirstRun() {
    auto parameters = std::make_shared<AnalyticsParameters>();
    CommonAnalyticsParamHelper::AddCohort(_commonAnalyticsParamHelper, *parameters);
    auto data = MakeEvent(AnalyticsEventNames::FirstRunKey, parameters);
    ForEachListener([&](ISessionAnalyticsListener& l) { l.OnFirstRun(data); });
}

void SessionAnalyticsDispatcher::OnSessionDataUpdated(const AnalyticsParameters& sessionData) {
    auto parameters = CommonParameters();
    // Must come after the common parameters are filled in: the summary is laid over them, and the
    // reverse order would let a common value replace a summary value of the same key.
    parameters->Set(sessionData);
    auto data = MakeEvent(AnalyticsEventNames::SessionKey, parameters);
    ForEachListener([&](ISessionAnalyticsListener& l) { l.OnSessionDataUpdated(data); });
}

void SessionAnalyticsDispatcher::EventDistributionParams(const EventDistributionInfo& info,
                                                         AnalyticsParameters& parameters) const {
    // Index 0 is the newest placement. If a level start, a level loss and a rewarded video were
    // recorded in that order, the video goes under LastKey, the loss under PreLastKey and the
    // start under PrePreLastKey; the two joined texts cover the last two and the last three.
    parameters.SetString(AnalyticsEventParamKeys::LastKey, info.GetByLastIndex(0));
    parameters.SetString(AnalyticsEventParamKeys::PreLastKey, info.GetByLastIndex(1));
    parameters.SetString(AnalyticsEventParamKeys::PrePreLastKey, info.GetByLastIndex(2));
    parameters.SetString(AnalyticsEventParamKeys::Concat2Key, info.ConcatLastPlacements(2));
    parameters.SetString(AnalyticsEventParamKeys::Concat3Key, info.ConcatLastPlacements(3));
}

void SessionAnalyticsDispatcher::OnEntryEvent(const EventDistributionInfo& info) {
    auto parameters = CommonParameters();
    EventDistributionParams(info, *parameters);
    auto data = MakeEvent(AnalyticsEventNames::EEDKey, parameters);
    ForEachListener([&](ISessionAnalyticsListener& l) { l.OnEntryEventHandler(data); });
}

// Sends the same parameters as the entry event; the event name and the listener method tell the
// two apart.
void SessionAnalyticsDispatcher::OnExitEvent(const EventDistributionInfo& info) {
    auto parameters = CommonParameters();
    EventDistributionParams(info, *parameters);
    auto data = MakeEvent(AnalyticsEventNames::XEDKey, parameters);
    ForEachListener([&](ISessionAnalyticsListener& l) { l.OnExitEventHandler(data); });
}

}  // namespace KelvoGames::Analytics
