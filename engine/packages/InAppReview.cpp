/*
 * Simulates requesting and launching a store review, with a switch that decides whether they
 * succeed. An operation's outcome is fixed when it is created, and only its completion waits for
 * the frame counter to move on. The availability flag and the launch count are shared by all
 * managers in the process.
 */
#include "engine/packages/InAppReview.h"

#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
bool g_available = true;
int g_launched = 0;
}  // namespace

template <class Result>
bool ReviewOperation<Result>::IsDone() const {
    // Strictly greater, so an operation started in frame 100 is first done in frame 101.
    return Time::frameCount() > _startFrame;
}
// IsDone is defined here and not in the header, so each result type needs its instantiation here
// for other sources to link.
template class ReviewOperation<PlayReviewInfo>;
template class ReviewOperation<NoResult>;

std::shared_ptr<ReviewOperation<PlayReviewInfo>> ReviewManager::RequestReviewFlow() {
    if (!g_available)
        return std::make_shared<ReviewOperation<PlayReviewInfo>>(
            Time::frameCount(), ReviewErrorCode::PlayStoreNotFound, std::nullopt);
    return std::make_shared<ReviewOperation<PlayReviewInfo>>(Time::frameCount(), ReviewErrorCode::NoError,
                                                             PlayReviewInfo{});
}

std::shared_ptr<ReviewOperation<NoResult>> ReviewManager::LaunchReviewFlow(
    const std::optional<PlayReviewInfo>& info) {
    // Missing info is tested first, so it gives InvalidRequest even while the service is
    // unavailable.
    ReviewErrorCode error = !info          ? ReviewErrorCode::InvalidRequest
                            : !g_available ? ReviewErrorCode::ErrorLaunchingFlow
                                           : ReviewErrorCode::NoError;
    if (error == ReviewErrorCode::NoError) {
        ++g_launched;
        Log::Info("REVIEW: in-app review shown");
    }
    return std::make_shared<ReviewOperation<NoResult>>(Time::frameCount(), error, NoResult{});
}

void ReviewManager::SetServiceAvailable(bool available) {
    g_available = available;
}
bool ReviewManager::IsServiceAvailable() {
    return g_available;
}
int ReviewManager::LaunchedCount() {
    return g_launched;
}
void ReviewManager::ResetCounters() {
    g_launched = 0;
}

}  // namespace engine
