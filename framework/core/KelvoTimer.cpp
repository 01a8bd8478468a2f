/*
 * Advances a countdown as a chain of stages tried in order on a frame: delay, running cycle,
 * repeat step, completion. The first stage that accepts the frame ends the chain, so a single
 * Update serves one stage. Start, Resume and Restart set the started flag and hand a shared
 * pointer to the current TimerRegistry; Pause, Reset and completion take the timer out again. One
 * accumulator, `_elapsedTimeWithDelay`, holds both delay and cycle time, which is why the stages
 * compare it with `_delay` or `_delay + _interval`.
 */
#include "framework/core/KelvoTimer.h"

#include <fmt/format.h>

#include "engine/core/Exceptions.h"
#include "engine/math/Mathf.h"
#include "framework/core/TimerRegistry.h"

namespace KelvoGames {

// The first interval is drawn from the parameter, not the member: `_interval` is declared before
// `_intervalRange`, so it is initialised first.
KelvoTimer::KelvoTimer(engine::FloatRange intervalRange, float delay, int repeatCount,
                       float updateEventInterval, bool isTimeScaleIndependent)
    : _interval(intervalRange.RandomValueInRange()),
      _intervalRange(intervalRange),
      _delay(delay),
      _repeatCount(repeatCount),
      _updateEventInterval(updateEventInterval),
      _isTimeScaleIndependent(isTimeScaleIndependent),
      _useIntervalRange(true),
      _currentRepeatCount(repeatCount) {}

KelvoTimer::KelvoTimer(float interval, float delay, int repeatCount, float updateEventInterval,
                       bool isTimeScaleIndependent)
    : _interval(interval),
      _delay(delay),
      _repeatCount(repeatCount),
      _updateEventInterval(updateEventInterval),
      _isTimeScaleIndependent(isTimeScaleIndependent),
      _currentRepeatCount(repeatCount) {}

KelvoTimer::~KelvoTimer() {
    // The updater holds registered timers, so a timer dying while started is not in its list;
    // only a pending removal request for it can be left.
    if (_isStarted)
        if (TimerRegistry* updater = TimerRegistry::Current()) updater->ForgetTimer(this);
}

std::shared_ptr<KelvoTimer> KelvoTimer::Create(engine::FloatRange intervalRange, float delay, int repeatCount,
                                               bool autoStart, float updateEventInterval) {
    auto timer = std::make_shared<KelvoTimer>(intervalRange, delay, repeatCount, updateEventInterval, false);
    // Starting raises no callback itself, so the caller can still attach callbacks to the returned
    // timer.
    if (autoStart) timer->Start();
    return timer;
}

std::shared_ptr<KelvoTimer> KelvoTimer::Create(float interval, float delay, int repeatCount, bool autoStart,
                                               float updateEventInterval) {
    auto timer = std::make_shared<KelvoTimer>(interval, delay, repeatCount, updateEventInterval, false);
    if (autoStart) timer->Start();
    return timer;
}

std::shared_ptr<KelvoTimer> KelvoTimer::Create(float interval) {
    return std::make_shared<KelvoTimer>(interval, 0.0f);
}

std::shared_ptr<KelvoTimer> KelvoTimer::Create(engine::FloatRange intervalRange) {
    return std::make_shared<KelvoTimer>(intervalRange, 0.0f);
}

void KelvoTimer::DelayedCallback(float delay, Callback callback, bool isTimeScaleIndependent) {
    // With an interval of 0 the timer completes on the first Update that begins past the delay.
    // For a 0.5 s delay and 0.2 s frames, the frame starting at 0.4 ends the delay and the one
    // starting at 0.6 runs the callback.
    auto timer = std::make_shared<KelvoTimer>(0.0f, delay, 0, 0.0f, isTimeScaleIndependent);
    timer->OnComplete(std::move(callback));
    timer->Start();
}

KelvoTimer& KelvoTimer::SetDelay(float delay) {
    _delay = delay;
    return *this;
}
// Applies to the cycle in progress. While `_useIntervalRange` is set, the next repeat step
// replaces this value with a new draw.
KelvoTimer& KelvoTimer::SetInterval(float interval) {
    _interval = interval;
    return *this;
}
// Does not turn on redrawing: a timer built with a fixed interval keeps this one draw unless
// SetUseIntervalRange(true) is called too.
KelvoTimer& KelvoTimer::SetIntervalRange(engine::FloatRange intervalRange) {
    _intervalRange = intervalRange;
    _interval = _intervalRange.RandomValueInRange();
    return *this;
}
void KelvoTimer::SetUseIntervalRange(bool useIntervalRange) {
    _useIntervalRange = useIntervalRange;
}
KelvoTimer& KelvoTimer::AddInterval(float interval) {
    _interval += interval;
    return *this;
}
KelvoTimer& KelvoTimer::SetTimeScaleIndependent(bool isTimeScaleIndependent) {
    _isTimeScaleIndependent = isTimeScaleIndependent;
    return *this;
}
KelvoTimer& KelvoTimer::SetRepeatCount(int repeatCount) {
    _repeatCount = repeatCount;
    return *this;
}
KelvoTimer& KelvoTimer::OnDelayComplete(Callback callback) {
    _delayCompleteCallback = std::move(callback);
    return *this;
}
KelvoTimer& KelvoTimer::OnComplete(Callback callback) {
    _timerCompleteCallback = std::move(callback);
    return *this;
}
KelvoTimer& KelvoTimer::OnRepeatStepComplete(Callback callback) {
    _repeatStepCompleteCallback = std::move(callback);
    return *this;
}
KelvoTimer& KelvoTimer::OnUpdate(Callback callback) {
    _timerUpdateCallback = std::move(callback);
    return *this;
}
KelvoTimer& KelvoTimer::SetName(std::string name) {
    _name = std::move(name);
    return *this;
}

KelvoTimer& KelvoTimer::Start() {
    if (_isCompleted || _isStarted) return *this;
    _isStarted = true;
    // This refill is the difference from Resume: paused with 2 of 3 repeats left, a timer goes on
    // with 3 after Start but with 2 after Resume.
    _currentRepeatCount = _repeatCount;
    Register();
    return *this;
}

KelvoTimer& KelvoTimer::Pause() {
    if (_isCompleted || !_isStarted) return *this;
    _isStarted = false;
    Unregister();
    return *this;
}

KelvoTimer& KelvoTimer::Resume() {
    if (_isCompleted || _isStarted) return *this;
    _isStarted = true;
    Register();
    return *this;
}

KelvoTimer& KelvoTimer::Restart() {
    Reset();
    _isStarted = true;
    Register();
    return *this;
}

KelvoTimer& KelvoTimer::Reset() {
    Unregister();
    _elapsedTimeWithDelay = 0;
    _isStarted = false;
    _isCompleted = false;
    _isDelayCompleted = false;
    _lastUpdateCallElapsedTime = 0;
    _currentRepeatCount = _repeatCount;
    return *this;
}

void KelvoTimer::Update(float deltaTime) {
    // Every stage reads the elapsed time as it stood before this frame.
    const float elapsed = _elapsedTimeWithDelay;
    // Short-circuiting makes the order matter. With delay 0, interval 1, one repeat and 0.3 s
    // frames, the frame at 0 ends the delay, those at 0.3, 0.6 and 0.9 are cycle frames, and 1.2
    // is a repeat step that leaves 0.2 + 0.3 = 0.5; the frames at 0.5 and 0.8 follow, and 1.1
    // completes.
    const bool handled = DelayStage(elapsed, deltaTime) || UpdateStage(elapsed, deltaTime) || RepeatStage();
    if (!handled) CompleteStage();
    // The flag is read after the callbacks, so a timer restarted from its own completion callback
    // begins with this frame's time already counted.
    if (!_isCompleted) _elapsedTimeWithDelay += deltaTime;
}

// Even a delay of 0 uses up one frame of positive length here, because an elapsed time of 0 is
// still within the delay.
bool KelvoTimer::DelayStage(float elapsed, float deltaTime) {
    if (_isDelayCompleted || elapsed < 0 || elapsed > _delay) return false;
    const float next = elapsed + deltaTime;
    if (next < 0 || next > _delay) {
        _isDelayCompleted = true;
        Raise(_delayCompleteCallback);
    }
    return true;
}

bool KelvoTimer::UpdateStage(float elapsed, float deltaTime) {
    bool handled = false;
    if (elapsed >= _delay && elapsed <= _delay + _interval) {
        // At most one call per frame; surplus time stays in the accumulator for later frames.
        if (_lastUpdateCallElapsedTime >= _updateEventInterval) {
            _lastUpdateCallElapsedTime -= _updateEventInterval;
            Raise(_timerUpdateCallback);
        }
        handled = true;
    }
    // Also counts the frame that ends a cycle, so the update rhythm runs on across repeats. Frames
    // taken by the delay stage do not reach this line.
    _lastUpdateCallElapsedTime += deltaTime;
    return handled;
}

bool KelvoTimer::RepeatStage() {
    // -1 repeats forever; 0 and other negative counts go on to completion. A count of 2 therefore
    // gives three cycles, the last ending in the complete callback instead of a repeat step.
    if (_currentRepeatCount != -1 && _currentRepeatCount <= 0) return false;
    // The surplus of the finished cycle carries into the next; the delay is not served again.
    _elapsedTimeWithDelay -= _interval;
    // Time and count are settled before the callback, so a Reset or Restart made inside it is not
    // undone here.
    if (_currentRepeatCount > 0) --_currentRepeatCount;
    Raise(_repeatStepCompleteCallback);
    if (_useIntervalRange) _interval = _intervalRange.RandomValueInRange();
    return true;
}

void KelvoTimer::CompleteStage() {
    // Unregistering and setting the flag come before the callback, so that a Restart from within
    // it can clear the flag and register again.
    Unregister();
    _isCompleted = true;
    Raise(_timerCompleteCallback);
}

float KelvoTimer::ElapsedTimeWithDelay() const {
    return _elapsedTimeWithDelay < 0 ? 0.0f : _elapsedTimeWithDelay;
}

float KelvoTimer::ElapsedTime() const {
    const float t = _elapsedTimeWithDelay - _delay;
    return t > 0 ? t : 0.0f;
}

float KelvoTimer::NormalizedElapsedTime() const {
    // A cycle of no length is done as soon as it has begun (and 0 ÷ 0 must not leak out as NaN).
    if (_interval <= 0) return ElapsedTime() > 0 ? 1.0f : 0.0f;
    // The clamp matters between the frame that passes the cycle's end and the Update that handles
    // it, when the elapsed time exceeds the interval.
    return engine::Mathf::Clamp01(ElapsedTime() / _interval);
}

void KelvoTimer::Register() {
    // Ownership is checked first, so a timer without a shared owner throws even when there is no
    // current registry.
    std::shared_ptr<KelvoTimer> self = Self();
    if (TimerRegistry* updater = TimerRegistry::Current()) updater->RegisterTimer(std::move(self));
}

void KelvoTimer::Unregister() {
    if (TimerRegistry* updater = TimerRegistry::Current()) updater->UnregisterTimer(*this);
}

std::shared_ptr<KelvoTimer> KelvoTimer::Self() {
    std::shared_ptr<KelvoTimer> self = weak_from_this().lock();
    if (!self)
        throw engine::InvalidOperationException(
            "TIMER: a timer must be owned by a std::shared_ptr to run (make it with KelvoTimer::Create or "
            "std::make_shared)");
    return self;
}

namespace {
// The timer is taken by value so that the suspended routine owns a share of it. The condition is
// sampled before the wait, which gives the one-frame lag after it first holds.
engine::Routine WaitUntilSeen(std::shared_ptr<KelvoTimer> timer, bool (*condition)(const KelvoTimer&)) {
    for (;;) {
        const bool held = condition(*timer);
        co_await engine::NextFrame{};
        if (held) co_return;
    }
}
}  // namespace

engine::Routine KelvoTimer::WaitForDelayComplete() {
    return WaitUntilSeen(Self(), [](const KelvoTimer& t) { return t.IsDelayCompleted(); });
}

engine::Routine KelvoTimer::WaitForComplete() {
    return WaitUntilSeen(Self(), [](const KelvoTimer& t) { return t.IsCompleted() || t.IsInfiniteRepeat(); });
}

std::string KelvoTimer::ToString() const {
    return fmt::format("Name: {} IsStarted: {}  IsCompleted: {} ElapsedTime:{}", _name,
                       _isStarted ? "True" : "False", _isCompleted ? "True" : "False", ElapsedTime());
}

}  // namespace KelvoGames
