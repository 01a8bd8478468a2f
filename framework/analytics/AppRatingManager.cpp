#include "framework/analytics/AppRatingManager.h"

#include <algorithm>

#include "engine/packages/UrlOpener.h"
#include "framework/analytics/ILevelProgressSource.h"

namespace KelvoGames::AppRating {

void AppRatingManager::OnEnable() {
    if (_wasEnabled) return;
    _wasEnabled = true;
    _initReviewRoutine = StartCoroutine(InitReview(false));
    if (ILevelProgressSource* levels = ILevelProgressSource::Find())
        _levelSubscription.Add(levels->LevelUpEvent(), [this](int levelIndex) { OnLevelUp(levelIndex); });
    else
        engine::Log::Warning("RATING: no level manager in the scene; level-triggered reviews are off", this);
}

void AppRatingManager::RateAndReview() {
    StartCoroutine(LaunchReview());
}

void AppRatingManager::OnLevelUp(int levelIndex) {
    if (_rateUsEnabled &&
        std::find(_rateUsLevels.begin(), _rateUsLevels.end(), levelIndex) != _rateUsLevels.end())
        StartCoroutine(LaunchReview());
}

engine::Routine AppRatingManager::InitReview(bool force) {
    if (!_reviewManager) _reviewManager = std::make_shared<engine::ReviewManager>();
    auto request = _reviewManager->RequestReviewFlow();
    // Named, not a temporary: g++ 12 destroys some temporaries of a co_await expression twice.
    // The routine holds the operation; the predicate only looks at it (and fits std::function's
    // inline room).
    engine::WaitUntil requested([op = request.get()] { return op->IsDone(); });
    co_await requested;
    if (request->Error() == engine::ReviewErrorCode::NoError)
        _playReviewInfo = request->GetResult();
    else if (force)
        DirectlyOpen();
}

engine::Routine AppRatingManager::LaunchReview() {
    bool storePageOpened = false;
    if (!_playReviewInfo) {
        if (_initReviewRoutine) StopCoroutine(_initReviewRoutine);
        _initReviewRoutine = 0;
        co_await InitReview(true);
        // A failed preparation has opened the store page already.
        storePageOpened = !_playReviewInfo;
    }
    if (!_reviewManager) _reviewManager = std::make_shared<engine::ReviewManager>();
    auto launch = _reviewManager->LaunchReviewFlow(_playReviewInfo);
    engine::WaitUntil launched([op = launch.get()] { return op->IsDone(); });
    co_await launched;
    // A review info is good for one launch; the next one prepares a fresh one.
    _playReviewInfo.reset();
    // One store page per launch, even when the launch without review info fails as well.
    if (launch->Error() != engine::ReviewErrorCode::NoError && !storePageOpened) DirectlyOpen();
}

void AppRatingManager::DirectlyOpen() {
    engine::UrlOpener::OpenURL(engine::UrlOpener::StoreAppDetailsUrl());
}

}  // namespace KelvoGames::AppRating
