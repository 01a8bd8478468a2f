/*
 * Builds the "Analytics" object tree: debug managers, dispatchers with the listeners beneath them,
 * and the providers that hold usage and session data. Components are created group by group and
 * mostly linked at the end, because the dispatchers come before the providers they read. The order
 * in which the providers are added matters, as they wake in that order. The setup's flags decide
 * which optional parts exist, and the returned struct points to the components callers may need.
 */
#include "content/scenes/AnalyticsObjects.h"

#include "engine/core/GameObject.h"
#include "framework/analytics/AdsAnalyticsDispatcher.h"
#include "framework/analytics/AppRatingManager.h"
#include "framework/analytics/ApplicationSessionEventProvider.h"
#include "framework/analytics/CalendarDaysVisitedProvider.h"
#include "framework/analytics/CommonAnalyticsParamHelper.h"
#include "framework/analytics/DebugAdsManager.h"
#include "framework/analytics/DebugIAPManager.h"
#include "framework/analytics/EventDistributionProvider.h"
#include "framework/analytics/GenericAnalyticsDispatcher.h"
#include "framework/analytics/IAPAnalyticsDispatcher.h"
#include "framework/analytics/InGameTimeProvider.h"
#include "framework/analytics/InLevelTimeProvider.h"
#include "framework/analytics/JsonLinesAnalyticsListener.h"
#include "framework/analytics/LevelAnalyticsDispatcher.h"
#include "framework/analytics/LevelWinInfoProvider.h"
#include "framework/analytics/PlacementDistributionCollecter.h"
#include "framework/analytics/SessionAnalyticsDispatcher.h"
#include "framework/analytics/SessionDataProvider.h"
#include "framework/analytics/TotalPlayedSessionCountProvider.h"
#include "framework/analytics/UserAnalyticsDispatcher.h"
#include "framework/analytics/UserDataProvider.h"
#include "framework/analytics/VossaAnalyticsListener.h"
#include "framework/core/TimerUpdater.h"
#include "framework/persistence/SerializationEngineEventsCaller.h"

namespace content {

using namespace KelvoGames;
using namespace KelvoGames::Analytics;

namespace {
// Adds a provider and gives it the key its saved state goes under. Each call below passes a
// different key; two providers must not share one.
template <class T>
T& Persisted(engine::GameObject& go, const char* key) {
    T& component = go.AddComponent<T>();
    component.SetSerializationSettings(Serialization::SerializationSettings(key));
    return component;
}
}  // namespace

AnalyticsObjects BuildAnalyticsObjects(const AnalyticsSetup& setup) {
    AnalyticsObjects out;
    auto& root = engine::GameObject::Create("Analytics");

    if (setup.timerUpdater)
        engine::GameObject::Create("TimerUpdater", root.transform()).AddComponent<TimerUpdater>();

    // Both managers sit on one object, whose transform is later handed to the ad and purchase
    // usage providers.
    auto& managers = engine::GameObject::Create("DebugManagers", root.transform());
    out.ads = &managers.AddComponent<DebugAdsManager>();
    out.iap = &managers.AddComponent<DebugIAPManager>();

    auto& dispatchers = engine::GameObject::Create("Dispatchers", root.transform());
    // One helper is shared by the dispatchers on this object, except the user dispatcher, which is
    // given the user data provider instead.
    auto& helper = dispatchers.AddComponent<CommonAnalyticsParamHelper>();
    // The same flag also governs the Vossa listener, the level win provider and the rating
    // manager, so the four come or stay away together.
    if (setup.levelEventConsumers)
        dispatchers.AddComponent<LevelAnalyticsDispatcher>()._commonAnalyticsParamHelper = &helper;
    dispatchers.AddComponent<SessionAnalyticsDispatcher>()._commonAnalyticsParamHelper = &helper;
    auto& userDispatcher = dispatchers.AddComponent<UserAnalyticsDispatcher>();
    // Kept in a reference, like the user and purchase dispatchers, because its usage provider does
    // not exist yet and is linked at the end.
    auto& adsDispatcher = dispatchers.AddComponent<AdsAnalyticsDispatcher>();
    adsDispatcher._commonAnalyticsParamHelper = &helper;
    auto& iapDispatcher = dispatchers.AddComponent<IAPAnalyticsDispatcher>();
    iapDispatcher._commonAnalyticsParamHelper = &helper;
    dispatchers.AddComponent<GenericAnalyticsDispatcher>()._commonAnalyticsParamHelper = &helper;

    // The listeners' object is a child of the dispatchers' object, not of the root as the other
    // groups are.
    auto& listeners = engine::GameObject::Create("Listeners", dispatchers.transform());
    out.jsonLog = &listeners.AddComponent<JsonLinesAnalyticsListener>();
    out.jsonLog->_dataDirectory = setup.analyticsLogFolder;
    if (setup.levelEventConsumers) listeners.AddComponent<VossaAnalyticsListener>();
    // An empty callback is skipped. Otherwise it receives the listeners' object after the built-in
    // ones are in place, so whatever it adds comes after them.
    if (setup.addListeners) setup.addListeners(listeners);

    auto& providers = engine::GameObject::Create("Providers", root.transform());
    // First on the object: it loads every persisted provider below before any of them wakes.
    providers.AddComponent<Serialization::SerializationEngineEventsCaller>();
    out.adUsage = &Persisted<AdUsageAnalyticsProvider>(providers, "Analytics.AdUsage");
    // The provider gets the transform of the managers' object rather than a pointer to the ads
    // manager itself.
    out.adUsage->_adsManagerTransform = &managers.transform();
    out.iapUsage = &Persisted<IAPUsageAnalyticsProvider>(providers, "Analytics.IAPUsage");
    out.iapUsage->_iapManagerTransform = &managers.transform();
    // Without the flag out.levelWins is not assigned here, and the same goes for out.rating below;
    // callers must allow for their absence.
    if (setup.levelEventConsumers)
        out.levelWins = &Persisted<LevelWinInfoProvider>(providers, "Analytics.LevelWinInfo");
    out.inGameTime = &Persisted<InGameTimeProvider>(providers, "Analytics.InGameTime");
    out.inLevelTime = &Persisted<InLevelTimeProvider>(providers, "Analytics.InLevelTime");
    out.sessionData = &Persisted<SessionDataProvider>(providers, "Analytics.SessionData");
    out.distribution = &Persisted<EventDistributionProvider>(providers, "Analytics.EventDistribution");
    // Held only in a local reference for the linking below: it has no key for saved state and is
    // not part of the returned struct.
    auto& collecter = providers.AddComponent<PlacementDistributionCollecter>();
    // Components wake in the order they were added: the launch count before the user data
    // provider, which reads it when enabled; the user data provider before the days-visited
    // provider, whose first update it must hear.
    out.sessionCount =
        &Persisted<TotalPlayedSessionCountProvider>(providers, "Analytics.TotalPlayedSessionCount");
    // Added without a persistence key: it is linked below to four providers, and those are the
    // ones that carry keys.
    out.userData = &providers.AddComponent<UserDataProvider>();
    out.daysVisited = &Persisted<CalendarDaysVisitedProvider>(providers, "Analytics.CalendarDaysVisited");
    if (setup.levelEventConsumers) out.rating = &providers.AddComponent<AppRating::AppRatingManager>();
    // Last: enabling it starts the first session.
    out.sessions = &providers.AddComponent<ApplicationSessionEventProvider>();

    // From here on the components are only linked. The ad usage provider has four readers: the ads
    // dispatcher, the session data, the placement collecter and the user data. A new link belongs
    // here too, once both ends exist.
    adsDispatcher._adUsageAnalyticsProvider = out.adUsage;
    iapDispatcher._iapUsageAnalyticsProvider = out.iapUsage;
    userDispatcher._userDataProvider = out.userData;
    out.sessionData->_adUsageAnalyticsProvider = out.adUsage;
    collecter._adUsageAnalyticsProvider = out.adUsage;
    out.userData->_iapUsageAnalyticsProvider = out.iapUsage;
    out.userData->_adUsageAnalyticsProvider = out.adUsage;
    out.userData->_totalPlayedSessionCountProvider = out.sessionCount;
    // This link could not be made when the user data provider was created, since the days-visited
    // provider has to be added after it.
    out.userData->_calendarDaysVisitedProvider = out.daysVisited;
    return out;
}

}  // namespace content
