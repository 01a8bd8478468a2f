#pragma once
// A sequence: tweens and callbacks on one timeline, itself a tween (loops, delay, callbacks,
// kill, pause ...). Its timing is linear; ease the tweens inside it. Build it before its first
// update; a tween put into a sequence is run by the sequence from then on.
//
//   Tween::Sequence()
//       .Append(Tweens::Scale(bubble, 1.0f, 0.3f))           // 0.0 .. 0.3
//       .Join(Tween::To(getAlpha, setAlpha, 1.0f, 0.3f))       // 0.0 .. 0.3, with the previous
//       .AppendInterval(1.0f)                                  // 0.3 .. 1.3
//       .AppendCallback([&] { bubble.SetActive(false); });     // at 1.3
//
// A nested tween's delay moves its place on the timeline; an ever-looping one runs once.

#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence final : public TweenHandle<Sequence> {
public:
    using TweenHandle<Sequence>::TweenHandle;

    // At the end of the timeline so far.
    Sequence Append(const Tween& tween) const;
    // At the same time as the tween (or interval, or callback) added last.
    Sequence Join(const Tween& tween) const;
    // At `seconds` from the timeline's start.
    Sequence Insert(float seconds, const Tween& tween) const;
    Sequence AppendInterval(float seconds) const;
    template <class F = std::nullptr_t>  // a braced {} reads as no callback
    Sequence AppendCallback(F&& callback) const {
        return AppendCallbackOf(tween_detail::MakeCallback(std::forward<F>(callback)));
    }
    template <class F = std::nullptr_t>
    Sequence InsertCallback(float seconds, F&& callback) const {
        return InsertCallbackOf(seconds, tween_detail::MakeCallback(std::forward<F>(callback)));
    }
    template <class F = std::nullptr_t>
    Sequence JoinCallback(F&& callback) const {
        return JoinCallbackOf(tween_detail::MakeCallback(std::forward<F>(callback)));
    }
    Sequence AppendCallbackOf(tween_detail::Callback callback) const;
    Sequence InsertCallbackOf(float seconds, tween_detail::Callback callback) const;
    Sequence JoinCallbackOf(tween_detail::Callback callback) const;

    // So a sequence can be kept, nested or grouped as a Tween.
    operator Tween() const { return Tween(_id); }

private:
    tween_detail::TweenCore* Buildable(const char* operation) const;
    Sequence Place(const char* operation, float at, bool atLastInsert, const Tween& tween) const;
};

}  // namespace engine
