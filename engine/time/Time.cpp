#include "engine/time/Time.h"

#include "engine/time/Clock.h"

namespace engine {

double Time::realtimeSinceStartup() { return Clock::Current().RealSeconds() - s.realAtStart; }

void Time::Reset() {
    s = State{};
    s.realAtStart = Clock::Current().RealSeconds();
}

}  // namespace engine
