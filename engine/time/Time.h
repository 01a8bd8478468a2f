#pragma once

namespace engine {

struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    float time = 0;
    float fixedTime = 0;
    float unscaledTime = 0;
    float maximumDeltaTime = 1.0f / 3.0f;
    int frameCount = 0;
    int targetFrameRate = -1;
    bool inFixedStep = false;
    double realAtStart = 0;
};

// Frame times, written by the frame loop and read by everyone. All in seconds.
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
    static float time() { return s.inFixedStep ? s.fixedTime : s.time; }
    static float fixedTime() { return s.fixedTime; }
    static float unscaledTime() { return s.unscaledTime; }
    static double realtimeSinceStartup();
    static int frameCount() { return s.frameCount; }
    static float maximumDeltaTime() { return s.maximumDeltaTime; }
    static bool inFixedTimeStep() { return s.inFixedStep; }
    // Frames per second the loop aims for; -1 means as fast as possible (60 on the virtual clock).
    static int targetFrameRate() { return s.targetFrameRate; }
    static void SetTargetFrameRate(int fps) { s.targetFrameRate = fps; }

    // Back to the state of a fresh start. The frame loop and tests call it.
    static void Reset();

private:
    friend class FrameLoop;
    using State = TimeState;
    static inline State s;
};

}  // namespace engine
