/*
 * Reads real time and deadlines against the shared frame state.
 */
#include "engine/time/Time.h"

#include "engine/time/Clock.h"

namespace engine {

double Time::realtimeSinceStartup() { return Clock::Current().RealSeconds() - s.realAtStart; }

bool Time::HasReached(double deadline, bool setInFixedStep) {
    const double now = setInFixedStep ? s.fixedTime : s.time;
    return now >= deadline - kRoundingSlack;
}

void Time::Reset() {
    s = State{};
    // State{} zeroed the baseline; without this, realtimeSinceStartup would count from the clock's
    // own start.
    s.realAtStart = Clock::Current().RealSeconds();
}

}  // namespace engine
