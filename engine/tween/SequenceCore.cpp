/*
 * Keeps a sequence's parts and callbacks on one timeline and moves that timeline as the base tween
 * advances. Apply turns a loop position into a timeline position, and Run visits the items between
 * the old and new positions, driving parts through SeekNested. Loop restarts and rewinds put the
 * parts back and mark the loop as fresh, so callbacks at its first instant can fire again.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>

namespace engine::tween_detail {

// The sequence owns its parts; callback items hold a null part, which delete ignores.
SequenceCore::~SequenceCore() {
    for (Item& item : _items) delete item.part;
}

void SequenceCore::Insert(float at, TweenCore* part) {
    // The part's delay becomes part of its place; its own clock and play state no longer matter.
    at += part->delay;
    part->delay = 0;
    part->delayDone = true;
    part->parent = this;
    part->sequenceStart = at;
    // -1 marks a part not yet placed, so even a local time of 0 counts as a change and starts it.
    part->sequenceElapsed = -1;
    // Includes the part's delay: appended at 1.0 with a delay of 0.5, it starts at 1.5, and a
    // following Join lands at 1.5 too.
    lastInsertTime = at;
    _items.push_back({part, at, nullptr});
    duration = std::max(duration, at + part->FullDuration());
}

void SequenceCore::InsertCallback(float at, Callback callback) {
    lastInsertTime = at;
    _items.push_back({nullptr, at, std::move(callback)});
    duration = std::max(duration, at);
}

void SequenceCore::AppendInterval(float seconds) {
    // A Join after an interval starts with the interval, not after it.
    lastInsertTime = duration;
    duration += std::max(0.0f, seconds);
}

bool SequenceCore::HoldsTarget(const Object* object) const {
    for (const Item& item : _items) {
        if (!item.part) continue;
        if (item.part->hasTarget && item.part->Target() == object) return true;
        if (item.part->kind == Kind::Sequence && static_cast<SequenceCore*>(item.part)->HoldsTarget(object))
            return true;
    }
    return false;
}

void SequenceCore::Apply(float loopPosition, int loopIndex, bool fireCallbacks) {
    // Odd yoyo loops run backwards: with a duration of 2, loop position 0.5 is timeline position
    // 1.5.
    const bool backwards = loopType == LoopType::Yoyo && (loopIndex & 1);
    Run(backwards ? duration - loopPosition : loopPosition, fireCallbacks);
}

void SequenceCore::OnLoopEnd(int loopIndex) { Apply(duration, loopIndex, true); }

void SequenceCore::OnLoopBegin() {
    // A yoyo turns round where it is; the other loop types start the timeline again.
    if (loopType == LoopType::Yoyo) return;
    PutPartsBack();
    _timeline = 0;
    _freshLoop = true;
}

void SequenceCore::OnRewind() {
    PutPartsBack();
    _timeline = 0;
    _freshLoop = true;
}

void SequenceCore::PutPartsBack() {
    // Last part first, so where several parts move the same value, the earliest one's start value
    // is what remains.
    for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
        TweenCore* part = it->part;
        if (!part || part->TargetGone()) continue;
        if (part->IsStartedUp()) part->SeekNested(0, true);
        part->sequenceElapsed = -1;
    }
}

bool SequenceCore::Run(float to, bool fireCallbacks) {
    const float from = _timeline;
    // Without this, a callback at 0 would be missed, as the first step also starts from 0. In a
    // yoyo, a callback at the turning point fires on arrival and not again on leaving.
    const bool inclusive = _freshLoop;
    // A callback may kill or rewind this sequence; the changed version then ends the walk before
    // it touches further items.
    const uint32_t v = version;
    _timeline = to;
    _freshLoop = false;
    auto visit = [&](Item& item, bool forwards) {
        if (!item.part) {
            if (!fireCallbacks) return true;
            const bool passed = forwards ? (item.at > from || (inclusive && item.at == from)) && item.at <= to
                                         : item.at < from && item.at >= to;
            return !passed || Fire(item.callback, v);
        }
        TweenCore& part = *item.part;
        if (part.TargetGone()) return true;
        if (to < part.sequenceStart) {
            // Not reached (any more): a part already moved goes back to its start.
            if (part.sequenceElapsed > 0 || (part.sequenceElapsed == 0 && part.complete)) {
                part.SeekNested(0, !fireCallbacks);
                part.sequenceElapsed = 0;
            }
            return !killed && version == v;
        }
        const float local = std::min(to - part.sequenceStart, part.FullDuration());
        if (local == part.sequenceElapsed) return true;
        part.SeekNested(local, !fireCallbacks);
        part.sequenceElapsed = local;
        return !killed && version == v;
    };
    if (to >= from) {
        for (size_t i = 0; i < _items.size(); ++i)
            if (!visit(_items[i], true)) return false;
    } else {
        for (size_t i = _items.size(); i-- > 0;)
            if (!visit(_items[i], false)) return false;
    }
    return true;
}

}  // namespace engine::tween_detail
