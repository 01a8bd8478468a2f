#pragma once
// The state behind a tween handle, shared by value tweens, delayed calls and sequences. Game code
// never sees it: it works through Tween, Sequence and TweenGroup.
//
// A tween's playhead is (completedLoops, position): whole loops done and the time inside the
// current loop. It advances only forwards when the tween runs on its own; inside a sequence it is
// moved to wherever the sequence's timeline puts it, backwards too (yoyo sequences, restarts).
// Every callback is fired through Fire(), which reports whether the step may go on: a callback may
// kill, restart or pause the very tween that fired it, and then the step stops at once.
//
// Hot fields come first: one update of a live value tween reads the first cache line or two.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenOptions.h"
#include "engine/tween/TweenStorage.h"

namespace engine {

// What a handle keeps: a slot of the tween table and the slot's generation when the tween took it.
struct TweenId {
    uint32_t slot = 0;
    uint32_t generation = 0;
    bool operator==(const TweenId&) const = default;
};

namespace tween_detail {

// Kept apart from the tween and made only when a callback or a target is set: most tweens have
// neither, and the update walks fewer bytes without them.
// Callbacks are shared, so that one can replace itself (or its tween be killed) while it runs.
struct TweenExtras : RecycledStorage {
    Callback onStart, onUpdate, onStepComplete, onComplete, onKill;
    RefBase target;
};
using CallbackSlot = Callback TweenExtras::*;

class TweenCore : public RecycledStorage {
public:
    enum class Kind : uint8_t { Value, Sequence, Delay };

    explicit TweenCore(Kind kind);
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // One update of a tween that runs on its own: delay, start-up, then the playhead moves.
    void Update(float dt);
    // Moves a nested tween to `elapsed` seconds of its whole length (all loops), forwards or
    // backwards. Backwards moves fire no callbacks but OnUpdate (and none at all when silent).
    void SeekNested(float elapsed, bool silent);
    // Back to the start of the first loop, applying the start value; fires nothing.
    void RewindState(bool includeDelay);
    // Jumps to the end of the last loop and fires OnComplete (a sequence's own callbacks only with
    // `withCallbacks`). Infinite loops have no end: nothing happens.
    void CompleteNow(bool withCallbacks);

    // Length of all loops; infinite for ever-looping tweens.
    float FullDuration() const;
    float ElapsedInLoops() const { return float(completedLoops) * duration + position; }
    // Start-up has run and the first values are known (a speed-based duration, too).
    bool IsStartedUp() const { return startupDone; }

    // ---- hot: timing ----
    float duration = 0;  // of one loop; the speed itself while speed-based and not started up
    float position = 0;  // inside the current loop, 0..duration
    float delay = 0;
    float elapsedDelay = 0;
    int loops = 1;  // -1: for ever
    int completedLoops = 0;
    uint32_t version = 0;  // bumped by every jump from outside, so a step in progress stops
    Kind kind;
    Ease ease;
    LoopType loopType = LoopType::Restart;
    bool playing = true;
    bool killed = false;
    bool complete = false;
    bool delayDone = false;
    bool startupDone = false;
    bool started = false;  // OnStart has fired
    bool ignoreTimeScale = false;
    bool hasTarget = false;
    bool speedBased = false;
    bool relative = false;
    bool autoKill = true;
    bool hasUpdateCallback = false;

    // ---- cold ----
    TweenCore* parent = nullptr;  // the sequence that holds it
    float sequenceStart = 0;      // its place in that sequence's timeline
    float sequenceElapsed = -1;   // where the sequence last put it; -1 before the sequence reached it
    TweenId id;
    std::unique_ptr<TweenExtras> extras;

    // Runs `callback` if set; true while this step may go on.
    bool Fire(const Callback& callback, uint32_t stepVersion) {
        if (callback) {
            Callback keep = callback;
            (*keep)();
        }
        return !killed && version == stepVersion;
    }
    bool Fire(CallbackSlot slot, uint32_t stepVersion) {
        if (!extras) return !killed && version == stepVersion;
        return Fire((*extras).*slot, stepVersion);
    }
    void SetCallback(CallbackSlot slot, Callback callback) {
        if (!extras) {
            if (!callback) return;
            extras = std::make_unique<TweenExtras>();
        }
        (*extras).*slot = std::move(callback);
    }
    bool TargetGone() const { return hasTarget && !extras->target.IsAlive(); }
    const Object* Target() const { return hasTarget ? extras->target.GetObject() : nullptr; }
    void SetTarget(const Object* object) {
        if (!object && !extras) return;
        if (!extras) extras = std::make_unique<TweenExtras>();
        extras->target = RefBase(object);
        hasTarget = object != nullptr;
    }

protected:
    // Captures start values (and a speed-based duration). False when the tween cannot run.
    virtual bool Startup() { return true; }
    // Shows the state at `loopPosition` of loop `loopIndex`.
    virtual void Apply(float loopPosition, int loopIndex, bool fireCallbacks) = 0;
    // The loop `loopIndex` ended and another follows (a sequence runs the rest of its timeline).
    virtual void OnLoopEnd(int /*loopIndex*/) {}
    // A new loop begins (a restarting sequence puts its children back).
    virtual void OnLoopBegin() {}
    // Back to the very start, showing the start state silently.
    virtual void OnRewind() { Apply(0, 0, false); }

    bool EnsureStarted(uint32_t stepVersion);
    // Moves the playhead forwards by dt, through loop ends, firing callbacks.
    void Advance(float dt);

private:
    void Finish(uint32_t stepVersion);
};

}  // namespace tween_detail
}  // namespace engine
