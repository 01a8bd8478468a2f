/*
 * Turns the building calls on a sequence handle into edits of the SequenceCore behind it.
 * Buildable yields that core only while the sequence is neither started nor nested. Append, Join
 * and Insert then share Place, which checks the tween, detaches it from the manager and hands it
 * to the sequence, while the interval and callback calls go to the core directly. The public calls
 * return the same handle whether or not they were refused, so a chain carries on.
 */
#include "engine/tween/Sequence.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/tween/SequenceCore.h"

namespace engine {

using tween_detail::SequenceCore;
using tween_detail::TweenCore;

namespace {
void Refuse(const char* operation, const char* why) {
    Log::Warning(std::string("TWEEN: Sequence.") + operation + ": " + why + "; ignored");
}
}  // namespace

// Tween's factory is defined beside the sequence it makes, so the tween's source needs no sequence.
Sequence Tween::Sequence() { return engine::Sequence(TweenManager::Get().Add(new SequenceCore())); }

TweenCore* Sequence::Buildable(const char* operation) const {
    TweenCore* core = Core();
    if (!core) return nullptr;  // a killed sequence: silently nothing, like every stale handle
    if (core->IsStartedUp() || core->started) {
        Refuse(operation, "the sequence has already started");
        return nullptr;
    }
    // The parent counted this sequence's full duration when it was inserted, so parts added now
    // could run past the end the parent knows.
    if (core->parent) {
        Refuse(operation, "the sequence is nested in another one");
        return nullptr;
    }
    return core;
}

// A negative `at` means the end of the timeline so far, and `atLastInsert` makes `at` irrelevant.
Sequence Sequence::Place(const char* operation, float at, bool atLastInsert, const Tween& tween) const {
    TweenCore* core = Buildable(operation);
    if (!core) return *this;
    auto& sequence = static_cast<SequenceCore&>(*core);
    TweenCore* part = TweenManager::Get().Resolve(tween.Id());
    if (!part) {
        Refuse(operation, "the tween is not active");
        return *this;
    }
    if (part == core) {
        Refuse(operation, "a sequence cannot hold itself");
        return *this;
    }
    if (part->parent) {
        Refuse(operation, "the tween is already in a sequence");
        return *this;
    }
    if (part->IsStartedUp() || part->started) {
        Refuse(operation, "the tween has already started");
        return *this;
    }
    // Endless loops have an infinite full duration, which would make the sequence's own duration
    // infinite too.
    if (part->loops < 0) {
        Log::Warning("TWEEN: an ever-looping tween put into a sequence runs one loop");
        part->loops = 1;
    }
    if (part->speedBased) {
        Log::Warning("TWEEN: a speed-based tween put into a sequence takes its speed as its duration");
        part->speedBased = false;
    }
    // Comes after every check, so a refused tween stays with the manager and keeps running on its
    // own.
    TweenManager::Get().Detach(*part);
    sequence.Insert(atLastInsert ? sequence.lastInsertTime : (at < 0 ? sequence.duration : at), part);
    return *this;
}

Sequence Sequence::Append(const Tween& tween) const { return Place("Append", -1, false, tween); }
Sequence Sequence::Join(const Tween& tween) const { return Place("Join", 0, true, tween); }
Sequence Sequence::Insert(float seconds, const Tween& tween) const {
    // Clamped here because Place would read a negative time as an append.
    return Place("Insert", seconds < 0 ? 0 : seconds, false, tween);
}

Sequence Sequence::AppendInterval(float seconds) const {
    if (auto* core = Buildable("AppendInterval")) static_cast<SequenceCore&>(*core).AppendInterval(seconds);
    return *this;
}

Sequence Sequence::AppendCallbackOf(tween_detail::Callback callback) const {
    if (auto* core = Buildable("AppendCallback")) {
        auto& sequence = static_cast<SequenceCore&>(*core);
        sequence.InsertCallback(sequence.duration, std::move(callback));
    }
    return *this;
}

Sequence Sequence::InsertCallbackOf(float seconds, tween_detail::Callback callback) const {
    if (auto* core = Buildable("InsertCallback"))
        static_cast<SequenceCore&>(*core).InsertCallback(seconds < 0 ? 0 : seconds, std::move(callback));
    return *this;
}

Sequence Sequence::JoinCallbackOf(tween_detail::Callback callback) const {
    if (auto* core = Buildable("JoinCallback")) {
        auto& sequence = static_cast<SequenceCore&>(*core);
        // lastInsertTime is the latest item's start, not its end, which is what makes the callback
        // simultaneous with it.
        sequence.InsertCallback(sequence.lastInsertTime, std::move(callback));
    }
    return *this;
}

}  // namespace engine
