/*
 * Runs the clock of a single tween: delay, start, loops, completion and rewinding. Update uses up
 * the delay, makes sure the tween has started and lets Advance walk through the loops, calling the
 * hooks that derived tweens override; a sequence moves its parts through SeekNested instead.
 * Callbacks can kill or restart the tween in mid-step, so each step remembers the version and
 * stops once it has changed.
 */
#include "engine/tween/TweenCore.h"

#include <cmath>
#include <limits>

#include "engine/tween/TweenTable.h"

namespace engine::tween_detail {

TweenCore::TweenCore(Kind k) : kind(k), ease(TweenTable::Get().DefaultEase()) {
    autoKill = TweenTable::Get().DefaultAutoKill();
}

float TweenCore::FullDuration() const {
    if (loops < 0) return std::numeric_limits<float>::infinity();
    return duration * float(loops);
}

// False tells the caller to stop: either Startup failed and the tween was killed, or the start
// callback ended the step.
bool TweenCore::EnsureStarted(uint32_t stepVersion) {
    if (!startupDone) {
        startupDone = true;
        if (!Startup()) {
            TweenTable::Get().Kill(*this, false);
            return false;
        }
    }
    if (!started) {
        started = true;
        if (!Fire(&TweenExtras::onStart, stepVersion)) return false;
    }
    return true;
}

void TweenCore::Update(float dt) {
    if (!delayDone) {
        elapsedDelay += dt;
        if (elapsedDelay < delay) return;
        // Time beyond the delay is not lost: with a delay of 0.5 and 0.6 elapsed, the first step
        // gets 0.1.
        dt = elapsedDelay - delay;
        delayDone = true;
    }
    if (!EnsureStarted(version)) return;
    Advance(dt);
}

void TweenCore::Advance(float dt) {
    if (complete) return;
    const uint32_t v = version;
    // A loop of no length cannot repeat for ever: it ends at once.
    if (duration <= 0 && loops < 0) loops = 1;
    float pos = position + dt;
    // One long step can finish several loops. With a duration of 1, position 0.8 and a dt of 0.5,
    // pos is 1.3: one loop ends and the next is applied at 0.3.
    while (pos >= duration) {
        const int index = completedLoops;
        if (loops >= 0 && index + 1 >= loops) {
            position = duration;
            Apply(duration, index, true);
            if (killed || version != v) return;
            completedLoops = index + 1;
            complete = true;
            Finish(v);
            return;
        }
        OnLoopEnd(index);
        if (killed || version != v) return;
        // Written only after the check, so a restart made inside the hook keeps its reset count.
        completedLoops = index + 1;
        pos -= duration;
        position = 0;
        OnLoopBegin();
        if (!Fire(&TweenExtras::onStepComplete, v)) return;
    }
    position = pos;
    Apply(pos, completedLoops, true);
    if (hasUpdateCallback && !killed && version == v) Fire(&TweenExtras::onUpdate, v);
}

void TweenCore::Finish(uint32_t v) {
    if (hasUpdateCallback && !Fire(&TweenExtras::onUpdate, v)) return;
    if (!Fire(&TweenExtras::onStepComplete, v)) return;
    // A finished tween that stays alive waits, paused, for a restart.
    if (!parent) playing = false;
    if (!Fire(&TweenExtras::onComplete, v)) return;
    // Parts are not killed here, since their sequence may play them again and deletes them itself.
    if (!parent && autoKill) TweenTable::Get().Kill(*this, false);
}

void TweenCore::SeekNested(float elapsed, bool silent) {
    const float current = ElapsedInLoops();
    // The second case is a part placed at time 0 for the first time: no time has passed, yet it
    // must start.
    if (elapsed > current || (elapsed == current && !complete && sequenceElapsed < 0)) {
        if (!EnsureStarted(version)) return;
        // The sequence clamps its parts' times, so reaching the end is an exact compare.
        const float full = FullDuration();
        // Infinity minus a duration is still infinity, so Advance runs through to the last loop
        // and rounding cannot leave the part just short of its end.
        Advance(elapsed >= full ? std::numeric_limits<float>::infinity() : elapsed - current);
        return;
    }
    if (!startupDone) return;  // never reached: nothing to undo
    int index = 0;
    float pos = 0;
    if (duration > 0) {
        index = int(elapsed / duration);
        // The exact end belongs to the last loop: for three loops of 0.5, elapsed 1.5 gives index
        // 3, clamped to 2, and position 0.5.
        if (loops >= 0 && index > loops - 1) index = loops - 1;
        if (index < 0) index = 0;
        pos = elapsed - float(index) * duration;
        if (pos > duration) pos = duration;
    }
    complete = false;
    completedLoops = index;
    position = pos;
    const uint32_t v = version;
    Apply(pos, index, !silent);
    if (!silent && hasUpdateCallback && !killed && version == v) Fire(&TweenExtras::onUpdate, v);
}

void TweenCore::RewindState(bool includeDelay) {
    // Makes any step still running further up the call stack stop instead of writing over the
    // reset state.
    ++version;
    completedLoops = 0;
    position = 0;
    complete = false;
    if (includeDelay) {
        elapsedDelay = 0;
        delayDone = delay <= 0;
    }
    if (startupDone) OnRewind();
}

void TweenCore::CompleteNow(bool withCallbacks) {
    // An endless tween has no end to jump to.
    if (complete || killed || loops < 0) return;
    const uint32_t v = ++version;
    delayDone = true;
    if (!EnsureStarted(v)) return;
    const int last = loops - 1;
    for (int i = completedLoops; i < last; ++i) {
        // Without callbacks the loop ends are skipped but the loop beginnings still run;
        // onComplete fires below in both cases.
        if (withCallbacks) OnLoopEnd(i);
        if (killed || version != v) return;
        completedLoops = i + 1;
        OnLoopBegin();
    }
    position = duration;
    Apply(duration, last, withCallbacks);
    if (killed || version != v) return;
    completedLoops = loops;
    complete = true;
    if (!parent) playing = false;
    if (!Fire(&TweenExtras::onComplete, v)) return;
    if (!parent && autoKill) TweenTable::Get().Kill(*this, false);
}

}  // namespace engine::tween_detail
