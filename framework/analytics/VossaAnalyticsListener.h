#pragma once
// VossaAnalyticsListener: forwards level start, failure and completion to the publisher's SDK with
// the one-based level number. The event data is not forwarded.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "framework/analytics/ILevelAnalyticsListener.h"

class VossaAnalyticsListener : public engine::Behaviour, public ILevelAnalyticsListener {
    ENGINE_COMPONENT(VossaAnalyticsListener)

    void OnLevelStart(int levelIndex, const KelvoGames::Analytics::AnalyticsEventData& data) override;
    void OnLevelFailed(int levelIndex, const KelvoGames::Analytics::AnalyticsEventData& data) override;
    void OnLevelComplete(int levelIndex, const KelvoGames::Analytics::AnalyticsEventData& data) override;

    virtual int64_t LevelIndexToNumber(int levelIndex) const { return int64_t(levelIndex) + 1; }
};
