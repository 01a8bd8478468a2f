#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <functional>

#include "engine/core/FrameLoop.h"
#include "engine/core/NestedScratch.h"
#include "engine/time/Time.h"
#include "engine/tween/SequenceCore.h"

namespace engine {

using tween_detail::SequenceCore;
using tween_detail::TweenCore;

TweenManager& TweenManager::Get() {
    static TweenManager manager;
    return manager;
}

tween_detail::TweenTable& tween_detail::TweenTable::Get() { return TweenManager::Get(); }

TweenManager::TweenManager() {
    // Room for the tweens of a busy moment from the start, so that a game's first strikes or
    // level end, with more tweens at once than ever before, grow none of these lists.
    constexpr size_t kRoom = 256;
    _slots.reserve(kRoom);
    _freeSlots.reserve(kRoom);
    _active.reserve(kRoom);
    _pending.reserve(kRoom);
    // Tweens, sequences, their extras and callbacks with their captures fit within this.
    tween_detail::PrepareBlocks(512);
    _slots.resize(1);  // slot 0 is never used, so an empty handle resolves to nothing
    FrameLoop::AddSystem(this);
}

TweenManager::~TweenManager() {
    FrameLoop::RemoveSystem(this);
    DeleteAll();
}

TweenId TweenManager::Add(TweenCore* tween) {
    uint32_t index;
    if (!_freeSlots.empty()) {
        index = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        index = uint32_t(_slots.size());
        _slots.push_back({});
    }
    _slots[index].tween = tween;
    tween->id = {index, _slots[index].generation};
    (_updating ? _pending : _active).push_back(tween);
    return tween->id;
}

void TweenManager::ReleaseSlot(TweenCore& tween) {
    Slot& slot = _slots[tween.id.slot];
    if (slot.tween != &tween) return;
    slot.tween = nullptr;
    ++slot.generation;
    _freeSlots.push_back(tween.id.slot);
}

void TweenManager::Kill(TweenCore& tween, bool complete) {
    if (tween.killed) return;
    if (complete) {
        tween.CompleteNow(false);
        if (tween.killed) return;  // completing killed it (auto-kill), with its callbacks
    }
    // Parts of a sequence die with it; their slots go at once so their handles read as gone.
    auto killTree = [this](auto& self, TweenCore& t) -> void {
        t.killed = true;
        ++t.version;
        ReleaseSlot(t);
        if (t.kind == TweenCore::Kind::Sequence)
            for (const auto& item : static_cast<SequenceCore&>(t).Items())
                if (item.part && !item.part->killed) self(self, *item.part);
    };
    killTree(killTree, tween);
    tween.Fire(&tween_detail::TweenExtras::onKill, tween.version);
}

namespace {
bool Targets(const TweenCore& t, const Object* target) {
    if (t.hasTarget && t.Target() == target) return true;
    return t.kind == TweenCore::Kind::Sequence && static_cast<const SequenceCore&>(t).HoldsTarget(target);
}
}  // namespace

namespace {
// The tweens one kill picks, kept from call to call (a kill's callbacks may kill again).
struct DoomedTweens {
    std::vector<TweenId> ids;
    DoomedTweens() { ids.reserve(16); }
    void reset() { ids.clear(); }
};
}  // namespace

int TweenManager::KillWhere(const std::function<bool(const TweenCore&)>& doomed, bool complete) {
    // Collect first: killing runs callbacks, which may create or kill tweens.
    NestedScratch<DoomedTweens> scratch;
    std::vector<TweenId>& ids = scratch->ids;
    for (auto* list : {&_active, &_pending})
        for (TweenCore* t : *list)
            if (t && !t->killed && !t->parent && doomed(*t)) ids.push_back(t->id);
    int killed = 0;
    for (TweenId id : ids) {
        if (TweenCore* t = Resolve(id)) {
            Kill(*t, complete);
            ++killed;
        }
    }
    return killed;
}

int TweenManager::KillTarget(const Object* target, bool complete) {
    if (!target) return 0;
    return KillWhere([target](const TweenCore& t) { return Targets(t, target); }, complete);
}

int TweenManager::KillAll(bool complete) {
    return KillWhere([](const TweenCore&) { return true; }, complete);
}

bool TweenManager::IsTweening(const Object* target) const {
    if (!target) return false;
    for (auto* list : {&_active, &_pending})
        for (TweenCore* t : *list)
            if (t && !t->killed && !t->parent && t->playing && Targets(*t, target)) return true;
    return false;
}

int TweenManager::ActiveCount() const {
    int count = 0;
    for (auto* list : {&_active, &_pending})
        for (TweenCore* t : *list)
            if (t && !t->killed && !t->parent) ++count;
    return count;
}

void TweenManager::Update(float scaled, float unscaled) {
    if (_updating) return;  // an update from inside a callback would walk the list twice
    _updating = true;
    size_t kept = 0;
    const size_t count = _active.size();
    for (size_t i = 0; i < count; ++i) {
        TweenCore* t = _active[i];
        if (!t) continue;  // moved into a sequence
        if (t->killed) {
            if (!t->parent) delete t;
            continue;
        }
        if (t->parent) continue;  // its sequence runs it now
        // Each tween sits in one place only, so Detach finds it wherever the walk has got to.
        if (kept != i) {
            _active[i] = nullptr;
            _active[kept] = t;
        }
        ++kept;
        if (!t->playing) continue;
        if (t->TargetGone()) {
            Kill(*t);
            continue;
        }
        t->Update(t->ignoreTimeScale ? unscaled : scaled);
    }
    _active.resize(kept);
    _updating = false;
    if (!_pending.empty()) {
        _active.insert(_active.end(), _pending.begin(), _pending.end());
        _pending.clear();
    }
}

void TweenManager::OnAfterUpdate() { Update(Time::deltaTime(), Time::unscaledDeltaTime()); }

void TweenManager::Detach(TweenCore& tween) {
    for (auto* list : {&_pending, &_active}) {
        for (size_t i = list->size(); i-- > 0;) {
            if ((*list)[i] == &tween) {
                (*list)[i] = nullptr;
                return;
            }
        }
    }
}

void TweenManager::DeleteAll() {
    for (auto* list : {&_active, &_pending}) {
        for (TweenCore* t : *list)
            if (t && !t->parent) delete t;
        list->clear();
    }
    // Nested tweens went with their sequences: every handle must read as gone.
    _freeSlots.clear();
    for (uint32_t i = uint32_t(_slots.size()); i-- > 1;) {
        if (_slots[i].tween) {
            _slots[i].tween = nullptr;
            ++_slots[i].generation;
        }
        _freeSlots.push_back(i);
    }
}

void TweenManager::OnReset() {
    if (_updating) {
        // Reset from inside a callback: nothing may be freed under the running update.
        for (auto* list : {&_active, &_pending})
            for (TweenCore* t : *list)
                if (t && !t->killed && !t->parent) {
                    t->extras.reset();
                    Kill(*t);
                }
    } else {
        DeleteAll();
    }
    defaultEase = Ease::OutQuad;
    defaultAutoKill = true;
    defaultLoopType = LoopType::Restart;
}

}  // namespace engine
