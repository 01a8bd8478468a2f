#include "framework/core/TimerUpdater.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace KelvoGames {
namespace {
constexpr size_t kInitialCapacity = 5;
}

TimerUpdater::TimerUpdater() {
    _timers.reserve(kInitialCapacity);
    _removeTimerRequests.reserve(kInitialCapacity);
}

TimerUpdater::TimerUpdater(const TimerUpdater& other) : Singleton(other) {
    _timers.reserve(kInitialCapacity);
    _removeTimerRequests.reserve(kInitialCapacity);
}

TimerUpdater::~TimerUpdater() {
    // Release the timers while both lists still stand: a timer that dies here may still reach
    // this updater through Instance() from its destructor.
    auto timers = std::move(_timers);
    _timers.clear();
    timers.clear();
}

void TimerUpdater::RegisterTimer(std::shared_ptr<KelvoTimer> timer) {
    if (!timer) return;
    // A timer stopped and started again within one frame is still listed with its removal pending;
    // without this line the next pass would drop it.
    std::erase(_removeTimerRequests, timer.get());
    const bool listed =
        std::any_of(_timers.begin(), _timers.end(), [&](const auto& t) { return t == timer; });
    // A second entry would advance the timer twice per frame.
    if (!listed) _timers.push_back(std::move(timer));
}

void TimerUpdater::UnregisterTimer(const KelvoTimer& timer) {
    if (std::find(_removeTimerRequests.begin(), _removeTimerRequests.end(), &timer) ==
        _removeTimerRequests.end())
        _removeTimerRequests.push_back(&timer);
}

// Requests are bare addresses, so one left behind by a dead timer could match a later timer
// allocated at the same place.
void TimerUpdater::ForgetTimer(const KelvoTimer* timer) {
    std::erase(_removeTimerRequests, timer);
}

void TimerUpdater::Update() {
    if (!_removeTimerRequests.empty()) {
        // Released timers die after the loop, so their destructors find the lists consistent.
        std::vector<std::shared_ptr<KelvoTimer>> released;
        const auto requests = std::move(_removeTimerRequests);
        _removeTimerRequests.clear();
        for (const KelvoTimer* request : requests) {
            auto it = std::find_if(_timers.begin(), _timers.end(),
                                   [request](const auto& t) { return t.get() == request; });
            if (it == _timers.end()) continue;
            released.push_back(std::move(*it));
            _timers.erase(it);
        }
    }
    const float scaled = engine::Time::deltaTime();
    const float unscaled = engine::Time::unscaledDeltaTime();
    // The timers of the frame's start; removals wait for the next frame. A plain loop rather than
    // a ListUtility walk, whose wrapped callbacks would allocate every frame.
    const size_t count = _timers.size();
    for (size_t i = 0; i < count; ++i) {
        // A copy: a timer's callback may register timers, which can move the list.
        const std::shared_ptr<KelvoTimer> timer = _timers[i];
        timer->Update(timer->IsTimeScaleIndependent() ? unscaled : scaled);
    }
}

}  // namespace KelvoGames
