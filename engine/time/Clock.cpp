/*
 * Keeps one process-wide clock in a function-local static, built as a real clock on first use and
 * swapped by Install. The virtual clock derives UTC from a base plus its advanced seconds, so both
 * readings move together.
 */
#include "engine/time/Clock.h"

namespace engine {
namespace {
std::unique_ptr<Clock>& Slot() {
    static std::unique_ptr<Clock> clock = std::make_unique<RealClock>();
    return clock;
}
}  // namespace

Clock& Clock::Current() { return *Slot(); }
// Destroys the previous clock, so a reference kept from Current() must not be used afterwards.
void Clock::Install(std::unique_ptr<Clock> clock) { Slot() = std::move(clock); }

RealClock::RealClock() : _start(std::chrono::steady_clock::now()) {}
double RealClock::RealSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
}

VirtualClock::VirtualClock(UtcTime utcStart) : _utcAtZero(utcStart) {}

UtcTime VirtualClock::UtcNow() const {
    return _utcAtZero + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                            std::chrono::duration<double>(_seconds));
}

void VirtualClock::SetUtcNow(UtcTime utc) {
    // Shifts the base and leaves RealSeconds alone: after 90 s of advances the base becomes `utc`
    // minus 90 s.
    _utcAtZero = utc - std::chrono::duration_cast<std::chrono::system_clock::duration>(
                           std::chrono::duration<double>(_seconds));
}

UtcTime VirtualClock::DefaultUtcStart() {
    using namespace std::chrono;
    return sys_days{year{2026} / January / 1} + hours{12};
}

}  // namespace engine
