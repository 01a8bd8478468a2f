#pragma once
// The settings and controls every tween handle has (Tween and Sequence). A handle is a small
// value: copy it freely. Once its tween is killed (or finished with auto-kill on) every call on
// it does nothing and every query reads as idle, so keeping a handle to a finished tween is safe.
// Setters return the handle for chaining:
//
//   Tween t = Tween::To(getter, setter, 1.0f, 0.5f).SetEase(Ease::OutBack).SetLoops(2, LoopType::Yoyo);
//
// Controls act on tweens that run on their own; a tween placed in a sequence is run by the
// sequence (control the sequence instead), though its settings and callbacks can still be set
// until the sequence starts.

#include <functional>

#include "engine/core/Object.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"

namespace engine {

template <class Self>
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(TweenId id) : _id(id) {}

    // ---- settings ----
    Self SetEase(Ease ease) const { return Set([&](auto& t) { t.ease = ease; }); }
    // `loops` counts every run, the first included; -1 loops for ever. A yoyo of 2 goes out and back.
    Self SetLoops(int loops, LoopType type = LoopType::Restart) const {
        return Set([&](auto& t) {
            t.loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
            t.loopType = type;
        });
    }
    // Seconds before the first loop starts (not repeated by later loops).
    Self SetDelay(float seconds) const {
        return Set([&](auto& t) { t.delay = seconds > 0 ? seconds : 0; });
    }
    // True: run on real time, untouched by the engine's time scale.
    Self SetUpdate(bool ignoreTimeScale) const { return Set([&](auto& t) { t.ignoreTimeScale = ignoreTimeScale; }); }
    // The duration given at creation is a speed: units (degrees for rotations, characters for texts)
    // per second; the real duration follows from the distance when the tween starts.
    Self SetSpeedBased(bool speedBased = true) const {
        return Set([&](auto& t) {
            if (!t.IsStartedUp()) t.speedBased = speedBased;
        });
    }
    // The end value is an offset from the start value.
    Self SetRelative(bool relative = true) const {
        return Set([&](auto& t) {
            if (!t.IsStartedUp()) t.relative = relative;
        });
    }
    // The object this tween animates: Tween::Kill(target) stops it, and once the object is
    // destroyed the tween stops at its next update without touching it.
    Self SetTarget(const Object* target) const {
        return Set([&](auto& t) { t.SetTarget(target); });
    }
    // Off keeps a finished tween alive, paused, for Restart, Rewind or new values; kill it when
    // done with it.
    Self SetAutoKill(bool autoKill) const { return Set([&](auto& t) { t.autoKill = autoKill; }); }

    // ---- callbacks (each replaces any earlier one of its kind) ----
    // After the delay, the first time the tween runs.
    template <class F = std::nullptr_t>  // a braced {} reads as no callback
    Self OnStart(F&& f) const {
        return SetCallback(&tween_detail::TweenExtras::onStart, tween_detail::MakeCallback(std::forward<F>(f)));
    }
    // Every update in which the tween moved.
    template <class F = std::nullptr_t>
    Self OnUpdate(F&& f) const {
        tween_detail::Callback callback = tween_detail::MakeCallback(std::forward<F>(f));
        const bool has = bool(callback);
        Set([&](auto& t) { t.hasUpdateCallback = has; });
        return SetCallback(&tween_detail::TweenExtras::onUpdate, std::move(callback));
    }
    // At the end of every loop.
    template <class F = std::nullptr_t>
    Self OnStepComplete(F&& f) const {
        return SetCallback(&tween_detail::TweenExtras::onStepComplete, tween_detail::MakeCallback(std::forward<F>(f)));
    }
    // When the last loop ends (or on Complete).
    template <class F = std::nullptr_t>
    Self OnComplete(F&& f) const {
        return SetCallback(&tween_detail::TweenExtras::onComplete, tween_detail::MakeCallback(std::forward<F>(f)));
    }
    // When the tween is killed, by anyone, auto-kill included.
    template <class F = std::nullptr_t>
    Self OnKill(F&& f) const {
        return SetCallback(&tween_detail::TweenExtras::onKill, tween_detail::MakeCallback(std::forward<F>(f)));
    }

    // ---- controls ----
    // Stops the tween for good; with `complete`, it first jumps to its end (OnComplete fires).
    void Kill(bool complete = false) const {
        if (auto* t = Root()) TweenManager::Get().Kill(*t, complete);
    }
    // Jumps to the end and fires OnComplete; a sequence fires its own callbacks on the way only
    // with `withCallbacks`. Ever-looping tweens have no end and are left as they are.
    Self Complete(bool withCallbacks = false) const {
        if (auto* t = Root()) t->CompleteNow(withCallbacks);
        return self();
    }
    Self Pause() const {
        if (auto* t = Root()) t->playing = false;
        return self();
    }
    Self Play() const {
        if (auto* t = Root()) {
            if (!t->complete) t->playing = true;
        }
        return self();
    }
    // From the start again (the delay too unless told otherwise), playing; start values are kept.
    Self Restart(bool includeDelay = true) const {
        if (auto* t = Root()) {
            t->RewindState(includeDelay);
            t->playing = true;
        }
        return self();
    }
    // Back to the start, paused.
    Self Rewind(bool includeDelay = true) const {
        if (auto* t = Root()) {
            t->RewindState(includeDelay);
            t->playing = false;
        }
        return self();
    }

    // ---- queries ----
    bool IsActive() const { return Core() != nullptr; }
    bool IsPlaying() const {
        auto* t = Core();
        return t && t->playing && !t->complete && (!t->parent || IsPlayingParent(*t));
    }
    bool IsComplete() const {
        auto* t = Core();
        return t && t->complete;
    }
    // Seconds of one loop (or of all loops; infinite when looping for ever). A speed-based tween
    // knows its duration only once it has started.
    float Duration(bool includeLoops = true) const {
        auto* t = Core();
        if (!t) return 0;
        return includeLoops ? t->FullDuration() : t->duration;
    }
    float Elapsed(bool includeLoops = true) const {
        auto* t = Core();
        if (!t) return 0;
        return includeLoops ? t->ElapsedInLoops() : t->position;
    }
    // 0..1 through all loops (or through the current loop); ever-looping tweens always give the
    // current loop. A killed tween reads 0.
    float ElapsedPercentage(bool includeLoops = true) const {
        auto* t = Core();
        if (!t) return 0;
        if (t->complete) return 1;
        if (t->duration <= 0 || (t->speedBased && !t->IsStartedUp())) return 0;
        if (!includeLoops || t->loops < 0) return t->position / t->duration;
        return t->ElapsedInLoops() / t->FullDuration();
    }
    int CompletedLoops() const {
        auto* t = Core();
        return t ? t->completedLoops : 0;
    }
    TweenId Id() const { return _id; }
    bool operator==(const TweenHandle& other) const { return _id == other._id; }
    // Forgets the tween (does not kill it).
    void Reset() { _id = {}; }

protected:
    tween_detail::TweenCore* Core() const { return TweenManager::Get().Resolve(_id); }
    tween_detail::TweenCore* Root() const {
        auto* t = Core();
        return t && !t->parent ? t : nullptr;
    }
    template <class F>
    Self Set(F&& apply) const {
        if (auto* t = Core()) apply(*t);
        return self();
    }
    Self SetCallback(tween_detail::CallbackSlot slot, tween_detail::Callback callback) const {
        if (auto* t = Core()) t->SetCallback(slot, std::move(callback));
        return self();
    }
    Self self() const { return Self(_id); }
    static bool IsPlayingParent(const tween_detail::TweenCore& t) {
        const tween_detail::TweenCore* p = t.parent;
        while (p->parent) p = p->parent;
        return p->playing && !p->complete;
    }

    TweenId _id;
};

}  // namespace engine
