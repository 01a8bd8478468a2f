#pragma once
// The tweening library: value tweens, delayed calls, string reveal and sequences, advanced once
// per frame after the updates (step 4 of the frame).
//
//   // a value through a getter and a setter; the start value is read when the tween starts
//   Tween::To([&] { return slider.value; }, [&](float v) { slider.value = v; }, 1.0f, 0.5f)
//       .SetEase(Ease::OutBack).SetLoops(2, LoopType::Yoyo).OnComplete([] { ... });
//   // a callback later, on real time by default
//   Tween cancel = Tween::DelayedCall(0.5f, [this] { _canCheck = true; });
//   // a timeline
//   Tween::Sequence().Append(Tweens::Scale(t, 1.3f, 0.2f)).AppendInterval(1).AppendCallback(done);
//   // ready shortcuts for transforms and the time scale: see Tweens.h
//
// Every tween starts playing at once and takes its first step in the next update (a tween
// created in a tween callback, in the update after that). Defaults: ease OutQuad (settable with
// SetDefaultEase), one loop, scaled time, auto-kill on completion. Killing any tween from any
// callback is safe; a handle outlives its tween harmlessly.

#include <functional>
#include <string>
#include <type_traits>

#include "engine/tween/TweenHandle.h"
#include "engine/tween/Tweener.h"

namespace engine {

class Sequence;

class Tween final : public TweenHandle<Tween> {
public:
    using TweenHandle<Tween>::TweenHandle;
    using TweenHandle<Tween>::Kill;

    // Tweens the value behind `getter` and `setter` (float, int, Vector2, Vector3, Color,
    // Quaternion) to `end` over `seconds`.
    template <class Getter, class Setter>
    static Tween To(Getter getter, Setter setter, std::decay_t<std::invoke_result_t<Getter&>> end, float seconds) {
        using T = std::decay_t<std::invoke_result_t<Getter&>>;
        static_assert(std::is_invocable_v<Setter&, T>, "the setter takes the getter's value type");
        return Start(new tween_detail::TweenerOf<T, Getter, Setter>(std::move(getter), std::move(setter), end, seconds));
    }
    // Tweens from `start` to `end`, handing every value to `setter` (no getter needed).
    template <class T, class Setter>
        requires std::is_invocable_v<Setter&, T>
    static Tween FromTo(T start, std::type_identity_t<T> end, float seconds, Setter setter) {
        auto* core = new tween_detail::TweenerOf<T, tween_detail::NoGetter, Setter>({}, std::move(setter), end, seconds);
        core->SetStart(start);
        return Start(core);
    }
    // Types `end` out over `seconds`, starting from the text `getter` reads when the tween starts
    // (see TextReveal.h). Speed-based, the duration is characters per second.
    static Tween ToText(std::function<std::string()> getter, std::function<void(const std::string&)> setter,
                        std::string end, float seconds, bool richText = true,
                        ScrambleMode scramble = ScrambleMode::None, std::string scrambleChars = {});
    // Calls `callback` after `seconds` (0 or less: at the next update), on real time unless
    // `ignoreTimeScale` is false. Kill the handle to cancel it.
    template <class F = std::nullptr_t>  // a braced {} reads as no callback
    static Tween DelayedCall(float seconds, F&& callback, bool ignoreTimeScale = true) {
        return DelayedCallOf(seconds, tween_detail::MakeCallback(std::forward<F>(callback)), ignoreTimeScale);
    }
    static Tween DelayedCallOf(float seconds, tween_detail::Callback callback, bool ignoreTimeScale = true);
    // An empty sequence, playing; fill it before the next update.
    static engine::Sequence Sequence();

    // New values for a value tween, which goes back to its start without pausing (play or restart
    // it to run a finished one again). A negative duration keeps the current one. A type that is
    // not the tween's own is reported and ignored.
    template <class T>
    Tween ChangeValues(T start, T end, float newDuration = -1) const {
        if (auto* t = Typed<T>("ChangeValues")) t->ChangeValues(start, end, newDuration);
        return *this;
    }
    template <class T>
    Tween ChangeStartValue(T start, float newDuration = -1) const {
        if (auto* t = Typed<T>("ChangeStartValue")) t->ChangeStart(start, newDuration);
        return *this;
    }
    // With `snapStartValue` the start becomes the target's current value.
    template <class T>
    Tween ChangeEndValue(T end, float newDuration = -1, bool snapStartValue = false) const {
        if (auto* t = Typed<T>("ChangeEndValue")) t->ChangeEnd(end, newDuration, snapStartValue);
        return *this;
    }

    // Kills every tween of `target` (sequences holding one included); returns how many.
    static int Kill(const Object* target, bool complete = false);
    static int Kill(const Object& target, bool complete = false) { return Kill(&target, complete); }
    static int KillAll(bool complete = false);
    static bool IsTweening(const Object* target);
    // Tweens running on their own (a sequence counts once).
    static int ActiveCount();
    static void SetDefaultEase(Ease ease);
    static Ease DefaultEase();
    // Auto-kill of tweens created from now on.
    static void SetDefaultAutoKill(bool autoKill);
    // Advances every tween by hand (the frame loop does it once per frame).
    static void ManualUpdate(float scaledSeconds, float unscaledSeconds);

private:
    static Tween Start(tween_detail::TweenCore* core);
    static void ReportWrongType(const char* operation);
    template <class T>
    tween_detail::Tweener<T>* Typed(const char* operation) const {
        auto* core = Core();
        if (!core) return nullptr;
        auto* typed = core->kind == tween_detail::TweenCore::Kind::Value ? dynamic_cast<tween_detail::Tweener<T>*>(core)
                                                                        : nullptr;
        if (!typed) ReportWrongType(operation);
        return typed;
    }
};

}  // namespace engine
