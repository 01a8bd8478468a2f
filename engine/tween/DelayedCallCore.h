#pragma once
// A delayed call: a tween of no value whose loop end runs the call (once per loop).

#include "engine/tween/TweenCore.h"

namespace engine::tween_detail {

class DelayedCallCore final : public TweenCore {
public:
    DelayedCallCore(float seconds, Callback callback) : TweenCore(Kind::Delay), _call(std::move(callback)) {
        duration = seconds > 0 ? seconds : 0;
        ease = Ease::Linear;
    }

protected:
    void Apply(float pos, int, bool fireCallbacks) override {
        if (pos >= duration && fireCallbacks) Call();
    }
    void OnLoopEnd(int) override { Call(); }
    void OnRewind() override {}

private:
    void Call() {
        if (!_call) return;
        // The call may kill this tween; keep the function alive until it returns.
        Callback keep = _call;
        (*keep)();
    }
    Callback _call;
};

}  // namespace engine::tween_detail
