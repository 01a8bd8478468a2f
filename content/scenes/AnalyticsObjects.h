#pragma once
// The analytics objects of a scene: debug advert and purchase managers, the dispatchers with their
// listeners, the common-parameter helper, and the providers, created in an order that lets every
// dispatcher hear its provider's first events (the "FirstRun" and "Session" of a launch among
// them): managers, then dispatchers and listeners, then providers, with the session event provider
// last, since enabling it starts the first session.
//
// Preference keys of the persisted providers (stable: they name the stored records):
//   Analytics.AdUsage, Analytics.IAPUsage, Analytics.LevelWinInfo, Analytics.TotalPlayedSessionCount,
//   Analytics.CalendarDaysVisited, Analytics.InGameTime, Analytics.InLevelTime,
//   Analytics.SessionData, Analytics.EventDistribution

#include <filesystem>
#include <functional>

namespace engine {
class GameObject;
}
namespace KelvoGames {
class DebugAdsManager;
class DebugIAPManager;
class ApplicationSessionEventProvider;
namespace AppRating {
class AppRatingManager;
}
namespace Analytics {
class AdUsageAnalyticsProvider;
class IAPUsageAnalyticsProvider;
class LevelWinInfoProvider;
class TotalPlayedSessionCountProvider;
class CalendarDaysVisitedProvider;
class InGameTimeProvider;
class InLevelTimeProvider;
class SessionDataProvider;
class EventDistributionProvider;
class UserDataProvider;
class JsonLinesAnalyticsListener;
}  // namespace Analytics
}  // namespace KelvoGames

namespace content {

struct AnalyticsSetup {
    // Components that only serve the game's level events (level dispatcher and counters, the
    // publisher's level listener, app rating); leave out while the scene has no game manager.
    bool levelEventConsumers = true;
    // The user data provider's re-dispatch timer needs the scene's TimerUpdater; leave out when
    // the scene has one already.
    bool timerUpdater = true;
    // Where analytics.jsonl goes; empty is the player's data folder.
    std::filesystem::path analyticsLogFolder;
    // Adds further listener components (tests add a capturing one) to the listeners' object.
    std::function<void(engine::GameObject& listeners)> addListeners;
};

struct AnalyticsObjects {
    KelvoGames::DebugAdsManager* ads = nullptr;
    KelvoGames::DebugIAPManager* iap = nullptr;
    KelvoGames::ApplicationSessionEventProvider* sessions = nullptr;
    KelvoGames::AppRating::AppRatingManager* rating = nullptr;
    KelvoGames::Analytics::AdUsageAnalyticsProvider* adUsage = nullptr;
    KelvoGames::Analytics::IAPUsageAnalyticsProvider* iapUsage = nullptr;
    KelvoGames::Analytics::LevelWinInfoProvider* levelWins = nullptr;
    KelvoGames::Analytics::TotalPlayedSessionCountProvider* sessionCount = nullptr;
    KelvoGames::Analytics::CalendarDaysVisitedProvider* daysVisited = nullptr;
    KelvoGames::Analytics::InGameTimeProvider* inGameTime = nullptr;
    KelvoGames::Analytics::InLevelTimeProvider* inLevelTime = nullptr;
    KelvoGames::Analytics::SessionDataProvider* sessionData = nullptr;
    KelvoGames::Analytics::EventDistributionProvider* distribution = nullptr;
    KelvoGames::Analytics::UserDataProvider* userData = nullptr;
    KelvoGames::Analytics::JsonLinesAnalyticsListener* jsonLog = nullptr;
};

// Builds the objects under a new root object "Analytics" of the scene being built.
AnalyticsObjects BuildAnalyticsObjects(const AnalyticsSetup& setup = {});

}  // namespace content
