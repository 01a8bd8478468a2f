#pragma once
// Internal to engine/physics: the open-addressing map from a contact pair's key to its place in the
// pair list. It is read for every touching pair in every step, so it probes a flat array instead of
// chasing nodes.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine::detail {

class PairIndex {
public:
    static constexpr uint32_t kNone = ~0u;
    uint32_t Find(uint64_t key) const {
        if (_slots.empty()) return kNone;
        for (size_t i = Hash(key) & _mask;; i = (i + 1) & _mask) {
            if (_slots[i].value == kNone) return kNone;
            if (_slots[i].key == key) return _slots[i].value;
        }
    }
    void Insert(uint64_t key, uint32_t value) {
        if ((_count + 1) * 2 > _slots.size()) Grow();
        Place(key, value);
    }
    // Room for `count` keys, so that inserting up to that many never grows the table.
    void Reserve(size_t count) {
        while ((count + 1) * 2 > _slots.size()) Grow();
    }
    void Clear() {
        for (auto& slot : _slots) slot.value = kNone;
        _count = 0;
    }

private:
    struct Slot {
        uint64_t key = 0;
        uint32_t value = kNone;
    };
    static size_t Hash(uint64_t key) { return size_t((key * 0x9E3779B97F4A7C15ull) >> 20); }
    void Place(uint64_t key, uint32_t value) {
        for (size_t i = Hash(key) & _mask;; i = (i + 1) & _mask)
            if (_slots[i].value == kNone) {
                _slots[i] = {key, value};
                ++_count;
                return;
            }
    }
    void Grow() {
        std::vector<Slot> old = std::move(_slots);
        _slots.assign(std::max<size_t>(64, old.size() * 2), Slot{});
        _mask = _slots.size() - 1;
        _count = 0;
        for (const Slot& slot : old)
            if (slot.value != kNone) Place(slot.key, slot.value);
    }
    std::vector<Slot> _slots;
    size_t _mask = 0;
    size_t _count = 0;
};

// The key of a pair of collider ids, the same whichever comes first.
inline uint64_t PairKey(uint32_t a, uint32_t b) {
    return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a;
}

}  // namespace engine::detail
