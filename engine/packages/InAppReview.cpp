/*
 * Simulates a review request and a review launch whose outcome is fixed at the call but reported
 * as done only from a later frame. The availability switch and the launch counter are file-level
 * state shared by every ReviewManager. Each manager keeps its last operation of each kind and
 * refills it when no caller holds it.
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
    // Started in frame 10, an operation is pending throughout frame 10 and done from frame 11.
    return Time::frameCount() > _startFrame;
}
// IsDone is defined only in this source, so each result type is instantiated explicitly for other
// sources to link against.
template class ReviewOperation<PlayReviewInfo>;
template class ReviewOperation<NoResult>;

namespace {

// `kept` again when only the manager holds it, else a new one.
template <class Result>
const std::shared_ptr<ReviewOperation<Result>>& Renew(std::shared_ptr<ReviewOperation<Result>>& kept,
                                                     ReviewOperation<Result> operation) {
    // A count of 1 means no caller can see the object change. Otherwise someone may still be
    // polling it and needs its start frame and error kept, so a new one is allocated.
    if (kept && kept.use_count() == 1)
        *kept = std::move(operation);
    else
        kept = std::make_shared<ReviewOperation<Result>>(std::move(operation));
    return kept;
}
}  // namespace

ReviewManager::ReviewManager()
    : _request(std::make_shared<ReviewOperation<PlayReviewInfo>>(0, ReviewErrorCode::NoError, std::nullopt)),
      _launch(std::make_shared<ReviewOperation<NoResult>>(0, ReviewErrorCode::NoError, std::nullopt)) {}

std::shared_ptr<ReviewOperation<PlayReviewInfo>> ReviewManager::RequestReviewFlow() {
    if (!g_available)
        return Renew(_request, {Time::frameCount(), ReviewErrorCode::PlayStoreNotFound, std::nullopt});
    return Renew(_request, {Time::frameCount(), ReviewErrorCode::NoError, PlayReviewInfo{}});
}

std::shared_ptr<ReviewOperation<NoResult>> ReviewManager::LaunchReviewFlow(
    const std::optional<PlayReviewInfo>& info) {
    // Missing info is reported ahead of an unavailable service.
    ReviewErrorCode error = !info          ? ReviewErrorCode::InvalidRequest
                            : !g_available ? ReviewErrorCode::ErrorLaunchingFlow
                                           : ReviewErrorCode::NoError;
    if (error == ReviewErrorCode::NoError) {
        ++g_launched;
        Log::Info("REVIEW: in-app review shown");
    }
    return Renew(_launch, {Time::frameCount(), error, NoResult{}});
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
