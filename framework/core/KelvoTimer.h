#pragma once
// KelvoTimer: waits an optional delay, then runs one or more cycles of `Interval` seconds, raising
// up to four callbacks (delay complete, periodic update, repeat step complete, complete).
//
// Timers do not advance by themselves: a started timer registers with the scene's TimerUpdater,
// which calls Update once per frame. Timers live in std::shared_ptr (Create and DelayedCallback
// make them so; a timer built directly must be made with std::make_shared before it starts): the
// updater's list keeps every registered timer alive, so a fire-and-forget timer needs no other
// owner. A timer destroyed while started leaves the updater's lists first.
//
//   auto timer = KelvoTimer::Create(3.0f, 0.0f, -1);   // every 3 s, forever, started
//   timer->SetTimeScaleIndependent(true).OnRepeatStepComplete([this] { Dispatch(); });
//
// A completed timer ignores Start, Pause and Resume; Restart or Reset bring it back.

#include <functional>
#include <memory>
#include <string>

#include "engine/math/FloatRange.h"
#include "engine/routine/Routine.h"

namespace KelvoGames {

class KelvoTimer : public std::enable_shared_from_this<KelvoTimer> {
public:
    using Callback = std::function<void()>;

    // Random interval drawn from `intervalRange` now and after every repeat step. Not started.
    KelvoTimer(engine::FloatRange intervalRange, float delay, int repeatCount = 0,
               float updateEventInterval = 0, bool isTimeScaleIndependent = false);
    // Fixed interval. Not started.
    KelvoTimer(float interval, float delay, int repeatCount = 0, float updateEventInterval = 0,
               bool isTimeScaleIndependent = false);
    KelvoTimer(const KelvoTimer&) = delete;
    KelvoTimer& operator=(const KelvoTimer&) = delete;
    virtual ~KelvoTimer();

    // With a delay given: started unless `autoStart` is false.
    static std::shared_ptr<KelvoTimer> Create(engine::FloatRange intervalRange, float delay,
                                              int repeatCount = 0, bool autoStart = true,
                                              float updateEventInterval = 0);
    static std::shared_ptr<KelvoTimer> Create(float interval, float delay, int repeatCount = 0,
                                              bool autoStart = true, float updateEventInterval = 0);
    // Interval only: no delay, no repeats, not started.
    static std::shared_ptr<KelvoTimer> Create(float interval);
    static std::shared_ptr<KelvoTimer> Create(engine::FloatRange intervalRange);
    // Calls `callback` once the delay has passed. Held by the updater alone; it cannot be cancelled.
    static void DelayedCallback(float delay, Callback callback, bool isTimeScaleIndependent = false);

    KelvoTimer& SetDelay(float delay);
    KelvoTimer& SetInterval(float interval);
    // Stores the range and draws a new interval from it at once.
    KelvoTimer& SetIntervalRange(engine::FloatRange intervalRange);
    void SetUseIntervalRange(bool useIntervalRange);
    KelvoTimer& AddInterval(float interval);
    KelvoTimer& SetTimeScaleIndependent(bool isTimeScaleIndependent);
    // Takes effect at the next Start, Restart or Reset.
    KelvoTimer& SetRepeatCount(int repeatCount);
    KelvoTimer& OnDelayComplete(Callback callback);
    KelvoTimer& OnComplete(Callback callback);
    KelvoTimer& OnRepeatStepComplete(Callback callback);
    KelvoTimer& OnUpdate(Callback callback);

    // Starts with the full repeat count; the elapsed time is kept (Start after Pause continues).
    KelvoTimer& Start();
    KelvoTimer& Pause();
    // Continues with the elapsed time and the remaining repeats kept.
    KelvoTimer& Resume();
    // From zero, running; works on a completed timer. The interval is not redrawn.
    KelvoTimer& Restart();
    // From zero, stopped.
    KelvoTimer& Reset();

    // One frame's advance; the updater calls it.
    void Update(float deltaTime);

    float ElapsedTimeWithDelay() const;
    // Time into the current cycle.
    float ElapsedTime() const;
    float NormalizedElapsedTime() const;
    float LeftTime() const { return _interval - ElapsedTime(); }
    float Interval() const { return _interval; }
    bool IsStarted() const { return _isStarted; }
    bool IsCompleted() const { return _isCompleted; }
    bool IsDelayCompleted() const { return _isDelayCompleted; }
    bool IsTimeScaleIndependent() const { return _isTimeScaleIndependent; }
    bool IsInfiniteRepeat() const { return _currentRepeatCount == -1; }
    // Repeat steps done in this run (0 for an infinite timer).
    int CycleCount() const { return _repeatCount - _currentRepeatCount; }
    const std::string& Name() const { return _name; }
    KelvoTimer& SetName(std::string name);

    // Routines that end one frame after the frame in which the delay completed, or in which the
    // timer completed or was found repeating forever. They keep the timer alive while they wait.
    engine::Routine WaitForDelayComplete();
    engine::Routine WaitForComplete();

    std::string ToString() const;

private:
    bool DelayStage(float elapsed, float deltaTime);
    bool UpdateStage(float elapsed, float deltaTime);
    bool RepeatStage();
    void CompleteStage();
    void Register();
    void Unregister();
    std::shared_ptr<KelvoTimer> Self();
    static void Raise(const Callback& callback) {
        if (callback) callback();
    }

    std::string _name;
    float _interval = 0;
    engine::FloatRange _intervalRange;
    float _delay = 0;
    int _repeatCount = 0;
    float _updateEventInterval = 0;
    bool _isTimeScaleIndependent = false;
    bool _useIntervalRange = false;
    float _elapsedTimeWithDelay = 0;
    bool _isStarted = false;
    bool _isCompleted = false;
    bool _isDelayCompleted = false;
    Callback _delayCompleteCallback;
    Callback _timerCompleteCallback;
    Callback _repeatStepCompleteCallback;
    Callback _timerUpdateCallback;
    float _lastUpdateCallElapsedTime = 0;
    int _currentRepeatCount = 0;
};

}  // namespace KelvoGames
