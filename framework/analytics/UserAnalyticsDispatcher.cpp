/*
 * Re-raises the four typed property events of the user data provider as listener calls. Each
 * subscription made in Awake passes key and value on unchanged, so an int, float, bool or string
 * keeps its type up to the listener.
 */
#include "framework/analytics/UserAnalyticsDispatcher.h"

namespace KelvoGames::Analytics {

void UserAnalyticsDispatcher::Awake() {
    AbstractAnalyticsDispatcher::Awake();
    // Without a provider nothing is subscribed, and the dispatcher forwards nothing for its whole
    // life.
    if (!_userDataProvider) return;
    _subscriptions.Add(_userDataProvider->UserDataIntUpdatedEvent, [this](const std::string& k, int v) {
        ForEachListener([&](IUserAnalyticsListener& l) { l.OnUserDataIntUpdated(k, v); });
    });
    _subscriptions.Add(_userDataProvider->UserDataFloatUpdatedEvent, [this](const std::string& k, float v) {
        ForEachListener([&](IUserAnalyticsListener& l) { l.OnUserDataFloatUpdated(k, v); });
    });
    _subscriptions.Add(_userDataProvider->UserDataBoolUpdatedEvent, [this](const std::string& k, bool v) {
        ForEachListener([&](IUserAnalyticsListener& l) { l.OnUserDataBoolUpdated(k, v); });
    });
    _subscriptions.Add(
        _userDataProvider->UserDataStringUpdatedEvent, [this](const std::string& k, const std::string& v) {
            ForEachListener([&](IUserAnalyticsListener& l) { l.OnUserDataStringUpdated(k, v); });
        });
}

}  // namespace KelvoGames::Analytics
