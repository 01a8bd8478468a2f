#pragma once
// Stand-in for the app store's in-app review package. The desktop build has no store, so whether
// requesting and launching a review flow succeed is a setting (ReviewManager::SetServiceAvailable);
// both operations complete one frame after they were started, as the real asynchronous ones do
// not complete at once.

#include <memory>
#include <optional>

namespace engine {

enum class ReviewErrorCode {
    NoError,
    PlayStoreNotFound,
    ErrorRequestingFlow,
    ErrorLaunchingFlow,
    InvalidRequest
};

// A prepared review flow, ready to launch once.
struct PlayReviewInfo {};

// An asynchronous review operation; poll IsDone() once per frame.
template <class Result>
class ReviewOperation {
public:
    ReviewOperation(int startFrame, ReviewErrorCode error, std::optional<Result> result)
        : _startFrame(startFrame), _error(error), _result(std::move(result)) {}
    bool IsDone() const;
    ReviewErrorCode Error() const { return _error; }
    // Present only when the operation succeeded.
    const std::optional<Result>& GetResult() const { return _result; }

private:
    int _startFrame;
    ReviewErrorCode _error;
    std::optional<Result> _result;
};

struct NoResult {};

// Hands out its last operation of a kind again once nobody else holds it, so that asking for a
// review in play allocates nothing.
class ReviewManager {
public:
    ReviewManager();
    std::shared_ptr<ReviewOperation<PlayReviewInfo>> RequestReviewFlow();
    // Launching without review info fails with InvalidRequest.
    std::shared_ptr<ReviewOperation<NoResult>> LaunchReviewFlow(const std::optional<PlayReviewInfo>& info);

    // The stand-in's setting: whether the review service answers. On by default.
    static void SetServiceAvailable(bool available);
    static bool IsServiceAvailable();
    // Counts for tests and logs: flows requested and launched successfully in this run.
    static int LaunchedCount();
    static void ResetCounters();

private:
    std::shared_ptr<ReviewOperation<PlayReviewInfo>> _request;
    std::shared_ptr<ReviewOperation<NoResult>> _launch;
};

}  // namespace engine
