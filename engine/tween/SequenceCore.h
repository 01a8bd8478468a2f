#pragma once
// A sequence: a timeline of nested tweens and callbacks, itself a tween. Its own timing is linear
// (ease its parts instead). Each part is placed at a start time; every update the sequence moves
// the timeline from where it was to where it is now, putting every part it reaches at its own
// time and firing the callbacks it passes, in order when going forwards and in reverse order when
// a yoyo loop runs it backwards. Parts whose target was destroyed are left alone.

#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine::tween_detail {

class SequenceCore final : public TweenCore {
public:
    SequenceCore() : TweenCore(Kind::Sequence) { ease = Ease::Linear; }
    ~SequenceCore() override;

    // Places `part` (already detached from the update list) at `at` seconds.
    void Insert(float at, TweenCore* part);
    void InsertCallback(float at, Callback callback);
    void AppendInterval(float seconds);
    float lastInsertTime = 0;

    // The parts, for the kill and target walks.
    struct Item {
        TweenCore* part = nullptr;  // null for a callback
        float at = 0;
        Callback callback;
    };
    using ItemList = std::vector<Item, RecyclingAllocator<Item>>;
    const ItemList& Items() const { return _items; }
    bool HoldsTarget(const Object* object) const;

protected:
    void Apply(float loopPosition, int loopIndex, bool fireCallbacks) override;
    void OnLoopEnd(int loopIndex) override;
    void OnLoopBegin() override;
    void OnRewind() override;

private:
    // Moves the timeline from _timeline to `to`; false if a callback stopped the step.
    bool Run(float to, bool fireCallbacks);
    void PutPartsBack();

    ItemList _items;
    float _timeline = 0;       // where the timeline was last put
    bool _freshLoop = true;    // callbacks at the loop's first instant still to fire
};

}  // namespace engine::tween_detail
