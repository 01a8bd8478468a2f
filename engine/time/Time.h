#pragma once

namespace engine {

struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    // The running totals are summed in double: a float sum drifts by seconds within an hour or two
    // of play and stops moving in slow motion once past 65,536 s.
    double time = 0;
    double fixedTime = 0;
    double unscaledTime = 0;
    float maximumDeltaTime = 1.0f / 3.0f;
    int frameCount = 0;
    int targetFrameRate = -1;
    bool inFixedStep = false;
    double realAtStart = 0;
};

// Frame times, written by the frame loop and read by everyone. All in seconds. The totals come as
// float (what game code works with) and as double (for deadlines and long durations).
class Time {
public:
    // Scaled frame delta; inside a fixed step it reads the fixed step, as physics code expects.
    static float deltaTime() { return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime; }
    static float unscaledDeltaTime() { return s.inFixedStep ? s.fixedDeltaTime : s.unscaledDeltaTime; }
    static float fixedDeltaTime() { return s.fixedDeltaTime; }
    static void SetFixedDeltaTime(float seconds) { s.fixedDeltaTime = seconds; }
    static float timeScale() { return s.timeScale; }
    static void SetTimeScale(float scale) { s.timeScale = scale < 0 ? 0 : scale; }
    // Scaled time since start (at the fixed step's time inside a fixed step).
    static float time() { return float(timeAsDouble()); }
    static double timeAsDouble() { return s.inFixedStep ? s.fixedTime : s.time; }
    // Scaled time at the end of the latest fixed step: less than one fixed step behind the frame's.
    static float fixedTime() { return float(s.fixedTime); }
    static double fixedTimeAsDouble() { return s.fixedTime; }
    static float unscaledTime() { return float(s.unscaledTime); }
    static double unscaledTimeAsDouble() { return s.unscaledTime; }
    static double realtimeSinceStartup();
    static int frameCount() { return s.frameCount; }
    static float maximumDeltaTime() { return s.maximumDeltaTime; }
    static bool inFixedTimeStep() { return s.inFixedStep; }
    // Frames per second the loop aims for; -1 means as fast as possible (60 on the virtual clock).
    static int targetFrameRate() { return s.targetFrameRate; }
    static void SetTargetFrameRate(int fps) { s.targetFrameRate = fps; }

    // Whether scaled time has reached `deadline` on the clock the deadline was set on: the
    // fixed-step time for one set inside a fixed step (the frame's time may already be up to a step
    // ahead of it), else the frame's time. Sums of float steps land a hair either side of the
    // decimal time they stand for; the slack lets a deadline a whole number of steps away end on
    // that step.
    static bool HasReached(double deadline, bool setInFixedStep);
    static constexpr double kRoundingSlack = 1e-6;

    // Back to the state of a fresh start. The frame loop and tests call it.
    static void Reset();

private:
    friend class FrameLoop;
    using State = TimeState;
    static inline State s;
};

}  // namespace engine
