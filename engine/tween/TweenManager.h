#pragma once
// The tween table and its per-frame update. One per process; it joins the frame loop the first
// time it is used and advances every running tween at step 4 of the frame, with the frame's
// scaled or unscaled delta as each tween asks.
//
// Tweens live in a slot table (a handle is a slot plus its generation, so a handle to a killed
// tween reads as gone) and in an update list in creation order. Killing only marks a tween and
// frees its slot; the object itself is deleted when the update next walks past it, so killing any
// tween from any callback, itself included, is safe. Tweens created while the update runs wait in
// a side list and take their first step in the next update.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenTable.h"

namespace engine {

class Object;

class TweenManager final : public EngineSystem, public tween_detail::TweenTable {
public:
    static TweenManager& Get();

    // Takes ownership of a new tween and gives it a slot; it runs from the next update.
    TweenId Add(tween_detail::TweenCore* tween);
    // The live tween of a handle, or null once it was killed.
    tween_detail::TweenCore* Resolve(TweenId id) const {
        if (id.slot == 0 || id.slot >= _slots.size()) return nullptr;
        const Slot& s = _slots[id.slot];
        return s.generation == id.generation ? s.tween : nullptr;
    }
    // Takes a tween out of the update list: a sequence now runs it.
    void Detach(tween_detail::TweenCore& tween);
    // Kills a tween (and every tween nested in it), firing OnKill. Harmless on a killed one.
    void Kill(tween_detail::TweenCore& tween, bool complete = false) override;
    // Kills every running tween (nested or not) whose target is `target`; returns how many.
    int KillTarget(const Object* target, bool complete);
    int KillAll(bool complete);
    bool IsTweening(const Object* target) const;
    // Tweens that run on their own (sequences count once, not their parts).
    int ActiveCount() const;

    // One update: `scaled` seconds for tweens on the scaled clock, `unscaled` for the others.
    void Update(float scaled, float unscaled);

    Ease defaultEase = Ease::OutQuad;
    bool defaultAutoKill = true;
    LoopType defaultLoopType = LoopType::Restart;
    Ease DefaultEase() const override { return defaultEase; }
    bool DefaultAutoKill() const override { return defaultAutoKill; }

    void OnAfterUpdate() override;
    // Drops every tween without callbacks (their objects are already gone) and the defaults.
    void OnReset() override;

private:
    TweenManager();
    ~TweenManager() override;
    struct Slot {
        tween_detail::TweenCore* tween = nullptr;
        uint32_t generation = 1;
    };
    void ReleaseSlot(tween_detail::TweenCore& tween);
    int KillWhere(const std::function<bool(const tween_detail::TweenCore&)>& doomed, bool complete);
    void DeleteAll();

    std::vector<Slot> _slots;
    std::vector<uint32_t> _freeSlots;
    std::vector<tween_detail::TweenCore*> _active;   // roots, and new tweens not yet nested
    std::vector<tween_detail::TweenCore*> _pending;  // created during an update
    bool _updating = false;
};

}  // namespace engine
