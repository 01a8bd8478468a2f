#pragma once
// TimerUpdater: the scene manager that advances every started KelvoTimer once per frame, with the
// unscaled frame delta for time-scale independent timers and the scaled one otherwise.
//
// Timers may start, pause, restart or create timers from their callbacks: a pass advances the
// timers that were registered when it began (new ones first advance in the next frame), and
// removals wait for the start of the next frame's pass, so a timer paused by another's callback
// is still advanced in this pass if its turn comes later.

#include <memory>
#include <vector>

#include "framework/core/KelvoTimer.h"
#include "framework/core/Singleton.h"
#include "framework/core/TimerRegistry.h"

namespace KelvoGames {

class TimerUpdater : public Singleton<TimerUpdater>, public TimerRegistry {
    ENGINE_COMPONENT(TimerUpdater)

    TimerUpdater();
    // A copy starts with empty lists: timers belong to the updater that runs them.
    TimerUpdater(const TimerUpdater& other);
    ~TimerUpdater() override;

    // Lists the timer (once) and withdraws a pending removal request for it.
    void RegisterTimer(std::shared_ptr<KelvoTimer> timer) override;
    // Asks for the timer's removal at the start of the next frame's pass.
    void UnregisterTimer(const KelvoTimer& timer) override;
    // Drops a pending removal request for a timer that is being destroyed.
    void ForgetTimer(const KelvoTimer* timer) override;

    void Update() override;

    const std::vector<std::shared_ptr<KelvoTimer>>& Timers() const { return _timers; }
    // Identity only: a request is compared, never followed.
    const std::vector<const KelvoTimer*>& RemoveTimerRequests() const { return _removeTimerRequests; }

private:
    std::vector<std::shared_ptr<KelvoTimer>> _timers;
    std::vector<const KelvoTimer*> _removeTimerRequests;
};

}  // namespace KelvoGames
