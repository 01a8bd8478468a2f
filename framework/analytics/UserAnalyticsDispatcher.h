#pragma once
// UserAnalyticsDispatcher: forwards each user property the user data provider publishes to every
// listener, key by key. It sends no named event.

#include "engine/core/Ref.h"
#include "framework/analytics/AbstractAnalyticsDispatcher.h"
#include "framework/analytics/EventSubscriptions.h"
#include "framework/analytics/IUserAnalyticsListener.h"
#include "framework/analytics/UserDataProvider.h"

namespace KelvoGames::Analytics {

class UserAnalyticsDispatcher : public AbstractAnalyticsDispatcher<IUserAnalyticsListener> {
    ENGINE_COMPONENT(UserAnalyticsDispatcher)

    engine::Ref<UserDataProvider> _userDataProvider;  // scene reference

    void Awake() override;
    void OnDestroy() override { _subscriptions.Clear(); }

private:
    EventSubscriptions _subscriptions;
};

}  // namespace KelvoGames::Analytics
