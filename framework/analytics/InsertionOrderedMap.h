#pragma once
// A string-keyed map that iterates in the order keys were first inserted. Analytics bags are
// walked in that order when they are dispatched and when they are written, so the order is part
// of what listeners and stored texts see. Entries are only ever cleared all at once.
//
// Bags are filled, copied and cleared for every event, so a cleared or overwritten map keeps its
// storage: entries past the live count wait, keys and all, for the next ones, and the index is a
// flat table of entry positions rather than a node per key. A bag filled first in play has its
// room made ahead (Reserve), keys and all.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace KelvoGames::Analytics {

template <class T>
class InsertionOrderedMap {
public:
    using value_type = std::pair<std::string, T>;
    // The key length the room made by Reserve holds without allocating.
    static constexpr size_t kKeyRoom = 31;

    InsertionOrderedMap() = default;
    InsertionOrderedMap(const InsertionOrderedMap& other) { *this = other; }
    InsertionOrderedMap(InsertionOrderedMap&& other) noexcept { *this = std::move(other); }
    // Copies into the storage this map already has.
    InsertionOrderedMap& operator=(const InsertionOrderedMap& other) {
        if (this == &other) return *this;
        for (size_t i = 0; i < other._size; ++i) {
            if (i < _entries.size()) {
                _entries[i].first.assign(other._entries[i].first);
                _entries[i].second = other._entries[i].second;
            } else {
                _entries.push_back(other._entries[i]);
            }
        }
        _size = other._size;
        Reindex(_size);
        return *this;
    }
    InsertionOrderedMap& operator=(InsertionOrderedMap&& other) noexcept {
        _entries = std::move(other._entries);
        _slots = std::move(other._slots);
        _size = std::exchange(other._size, 0);
        other._entries.clear();
        other._slots.clear();
        return *this;
    }

    // Inserts or overwrites; an overwritten key keeps its first position.
    void Set(std::string_view key, T value) {
        if (uint32_t at = Position(key); at != kNone) {
            _entries[at].second = std::move(value);
            return;
        }
        if (_size < _entries.size()) {
            _entries[_size].first.assign(key);
            _entries[_size].second = std::move(value);
        } else {
            _entries.emplace_back(key, std::move(value));
        }
        ++_size;
        if (_size * 2 > _slots.size())
            Reindex(_size);
        else
            Place(_size - 1);
    }
    // Room for `count` keys of up to kKeyRoom characters: filling or copying into the map up to
    // that many allocates nothing (but for values that do themselves).
    void Reserve(size_t count) {
        _entries.reserve(count);
        while (_entries.size() < count) _entries.emplace_back();
        for (size_t i = _size; i < _entries.size(); ++i) _entries[i].first.reserve(kKeyRoom);
        Reindex(count);
    }
    const T* Find(std::string_view key) const {
        const uint32_t at = Position(key);
        return at == kNone ? nullptr : &_entries[at].second;
    }
    bool Contains(std::string_view key) const { return Position(key) != kNone; }
    void Clear() {
        _size = 0;
        std::fill(_slots.begin(), _slots.end(), kNone);
    }
    size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.begin() + std::ptrdiff_t(_size); }
    bool operator==(const InsertionOrderedMap& other) const {
        return std::equal(begin(), end(), other.begin(), other.end());
    }

private:
    static constexpr uint32_t kNone = ~0u;
    static size_t Hash(std::string_view key) { return std::hash<std::string_view>{}(key); }

    uint32_t Position(std::string_view key) const {
        if (_slots.empty()) return kNone;
        const size_t mask = _slots.size() - 1;
        for (size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
            const uint32_t at = _slots[i];
            if (at == kNone || _entries[at].first == key) return at;
        }
    }
    void Place(size_t entry) {
        const size_t mask = _slots.size() - 1;
        size_t i = Hash(_entries[entry].first) & mask;
        while (_slots[i] != kNone) i = (i + 1) & mask;
        _slots[i] = uint32_t(entry);
    }
    // The table stays at most half full of `room` entries; it only grows.
    void Reindex(size_t room) {
        if (room == 0 && _slots.empty()) return;
        size_t want = std::max<size_t>(_slots.size(), 16);
        while (room * 2 > want) want *= 2;
        if (want != _slots.size()) _slots.resize(want);
        std::fill(_slots.begin(), _slots.end(), kNone);
        for (size_t i = 0; i < _size; ++i) Place(i);
    }

    std::vector<value_type> _entries;  // the first _size are live
    std::vector<uint32_t> _slots;      // positions in _entries, kNone where free
    size_t _size = 0;
};

}  // namespace KelvoGames::Analytics
