/*
 * Sends custom events from static calls to the registered instance, which joins name and parameter
 * bag into one event and hands it to the listeners. Each static overload looks up _instance and
 * calls the matching virtual Internal method, so a subclass can change what happens without its
 * callers knowing. The Internal methods here all end in Send, and they replace a null bag before
 * they get there.
 */
#include "framework/analytics/GenericAnalyticsDispatcher.h"

#include "engine/core/World.h"

namespace KelvoGames::Analytics {

void GenericAnalyticsDispatcher::Awake() {
    // The duplicate leaves before the base Awake and before the assignment below, so the first
    // dispatcher stays registered. The comparison with this lets the registered dispatcher itself
    // pass.
    if (GenericAnalyticsDispatcher* registered = _instance.Get(); registered && registered != this) {
        engine::Destroy(this);
        return;
    }
    AbstractAnalyticsDispatcher::Awake();
    _instance = this;
}

void GenericAnalyticsDispatcher::CustomEvent(const std::string& eventName) {
    if (auto* d = _instance.Get()) d->CustomEventInternal(eventName);
}
void GenericAnalyticsDispatcher::CustomEvent(const std::string& eventName,
                                             std::shared_ptr<AnalyticsParameters> parameters) {
    if (auto* d = _instance.Get()) d->CustomEventInternal(eventName, std::move(parameters));
}
void GenericAnalyticsDispatcher::CustomEventWithDefaultParams(const std::string& eventName) {
    if (auto* d = _instance.Get()) d->CustomEventWithDefaultParamsInternal(eventName);
}
void GenericAnalyticsDispatcher::CustomEventWithDefaultParams(
    const std::string& eventName, std::shared_ptr<AnalyticsParameters> parameters) {
    if (auto* d = _instance.Get()) d->CustomEventWithDefaultParamsInternal(eventName, std::move(parameters));
}

void GenericAnalyticsDispatcher::CustomEventInternal(const std::string& eventName) {
    Send(eventName, std::make_shared<AnalyticsParameters>());
}
void GenericAnalyticsDispatcher::CustomEventInternal(const std::string& eventName,
                                                     std::shared_ptr<AnalyticsParameters> parameters) {
    // Send does not check the bag, so null becomes an empty one here.
    Send(eventName, parameters ? std::move(parameters) : std::make_shared<AnalyticsParameters>());
}
void GenericAnalyticsDispatcher::CustomEventWithDefaultParamsInternal(const std::string& eventName) {
    // This call is virtual, so overriding the two-argument form covers both.
    CustomEventWithDefaultParamsInternal(eventName, std::make_shared<AnalyticsParameters>());
}
void GenericAnalyticsDispatcher::CustomEventWithDefaultParamsInternal(
    const std::string& eventName, std::shared_ptr<AnalyticsParameters> parameters) {
    // AddCohort takes the bag by reference, so it must exist first.
    if (!parameters) parameters = std::make_shared<AnalyticsParameters>();
    CommonAnalyticsParamHelper::AddCohort(_commonAnalyticsParamHelper, *parameters);
    Send(eventName, std::move(parameters));
}

void GenericAnalyticsDispatcher::Send(const std::string& eventName,
                                      std::shared_ptr<AnalyticsParameters> parameters) {
    auto data = MakeEvent(eventName, std::move(parameters));
    ForEachListener([&](IGenericAnalyticsListener& l) { l.OnCustomEvent(data); });
}

}  // namespace KelvoGames::Analytics
