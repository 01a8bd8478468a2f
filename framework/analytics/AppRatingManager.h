#pragma once
// AppRatingManager: asks the player to rate the game in the store when they reach chosen levels,
// or when game code calls RateAndReview. It prepares the store's in-app review flow when first
// enabled, launches it when asked, and falls back to opening the game's store page when the
// review cannot be prepared during a launch or the launch fails. A failed preparation at start-up
// is silent.

#include <memory>
#include <optional>
#include <vector>

#include "engine/packages/InAppReview.h"
#include "framework/analytics/EventSubscriptions.h"
#include "framework/core/Singleton.h"

namespace KelvoGames::AppRating {

class AppRatingManager : public Singleton<AppRatingManager> {
    ENGINE_COMPONENT(AppRatingManager)

    // Scene settings.
    bool _rateUsEnabled = true;
    // Level indices reached (one past the level won) at which a request is made.
    std::vector<int> _rateUsLevels{3, 20};

    void OnEnable() override;

    virtual void RateAndReview();
    virtual engine::Routine LaunchReview();

    bool HasPreparedReview() const { return _playReviewInfo.has_value(); }

protected:
    virtual void OnLevelUp(int levelIndex);
    virtual engine::Routine InitReview(bool force);
    virtual void DirectlyOpen();

private:
    std::shared_ptr<engine::ReviewManager> _reviewManager;
    std::optional<engine::PlayReviewInfo> _playReviewInfo;
    engine::RoutineHandle _initReviewRoutine = 0;
    bool _wasEnabled = false;
    EventSubscriptions _levelSubscription;
};

}  // namespace KelvoGames::AppRating
