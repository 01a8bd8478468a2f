#include "framework/analytics/VossaAnalyticsListener.h"

#include "engine/packages/VossaSdk.h"

// The SDK stand-in takes an int level number; the numbers reached in play fit it with room to spare.

void VossaAnalyticsListener::OnLevelStart(int levelIndex, const KelvoGames::Analytics::AnalyticsEventData&) {
    engine::VossaSdk::Api().LevelStarted(int(LevelIndexToNumber(levelIndex)));
}

void VossaAnalyticsListener::OnLevelFailed(int levelIndex, const KelvoGames::Analytics::AnalyticsEventData&) {
    engine::VossaSdk::Api().LevelFailed(int(LevelIndexToNumber(levelIndex)));
}

void VossaAnalyticsListener::OnLevelComplete(int levelIndex,
                                             const KelvoGames::Analytics::AnalyticsEventData&) {
    engine::VossaSdk::Api().LevelCompleted(int(LevelIndexToNumber(levelIndex)));
}
