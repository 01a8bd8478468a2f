#pragma once
#include <chrono>
#include <memory>

namespace engine {

using UtcTime = std::chrono::system_clock::time_point;

// Where real time comes from. The real clock reads the machine; the virtual clock only moves when
// the frame loop advances it, so a headless run has the same times on every machine.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds of real time since the clock started.
    virtual double RealSeconds() const = 0;
    // The UTC wall clock.
    virtual UtcTime UtcNow() const = 0;
    virtual bool IsVirtual() const = 0;

    // The clock the engine reads. Starts as a real clock.
    static Clock& Current();
    static void Install(std::unique_ptr<Clock> clock);
};

class RealClock final : public Clock {
public:
    RealClock();
    double RealSeconds() const override;
    UtcTime UtcNow() const override { return std::chrono::system_clock::now(); }
    bool IsVirtual() const override { return false; }

private:
    std::chrono::steady_clock::time_point _start;
};

class VirtualClock final : public Clock {
public:
    // The wall clock starts at the given UTC time (by default 2026-01-01 12:00:00 UTC).
    explicit VirtualClock(UtcTime utcStart = DefaultUtcStart());
    double RealSeconds() const override { return _seconds; }
    UtcTime UtcNow() const override;
    bool IsVirtual() const override { return true; }

    void Advance(double seconds) { _seconds += seconds; }
    // Sets the wall clock to `utc` now; later advances move it on from there.
    void SetUtcNow(UtcTime utc);
    static UtcTime DefaultUtcStart();

private:
    double _seconds = 0;
    UtcTime _utcAtZero;
};

}  // namespace engine
