#pragma once
// TweenTable: the table that runs every tween, as a tween itself needs it: the defaults a new
// tween starts with, and its own kill when it has finished (auto-kill) or cannot start.
// TweenManager is the table (its source defines Get), so a tween's code needs no manager.

#include "engine/tween/Ease.h"

namespace engine::tween_detail {

class TweenCore;

class TweenTable {
public:
    virtual ~TweenTable() = default;

    // The one table; it joins the frame loop the first time it is used.
    static TweenTable& Get();

    virtual Ease DefaultEase() const = 0;
    virtual bool DefaultAutoKill() const = 0;
    // Kills a tween (and every tween nested in it), firing OnKill. Harmless on a killed one.
    virtual void Kill(TweenCore& tween, bool complete) = 0;
};

}  // namespace engine::tween_detail
