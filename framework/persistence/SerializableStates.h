#pragma once
// SerializableStates: a component's persisted fields as name -> value text, in the order they
// were added (the record order).

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Exceptions.h"

namespace KelvoGames::Serialization {

class SerializableStates {
public:
    using Entry = std::pair<std::string, std::string>;

    SerializableStates() = default;
    SerializableStates(const SerializableStates& other) : _entries(other.begin(), other.end()), _size(other._size) {}
    SerializableStates& operator=(const SerializableStates& other) {
        if (this != &other) {
            Clear();
            for (const Entry& e : other) Add(e.first, e.second);
        }
        return *this;
    }

    // A name already present throws engine::DuplicateKeyException.
    void Add(std::string_view name, std::string_view value) {
        if (Find(name)) throw engine::DuplicateKeyException(std::string(name));
        if (_size < _entries.size()) {
            _entries[_size].first.assign(name);
            _entries[_size].second.assign(value);
        } else {
            _entries.emplace_back(name, value);
        }
        ++_size;
    }
    // Empties the list; the entries' storage stays for the next ones (a record is written after
    // every level).
    void Clear() { _size = 0; }
    // The value text under `name`, or null.
    const std::string* Find(std::string_view name) const {
        for (const Entry& e : *this)
            if (e.first == name) return &e.second;
        return nullptr;
    }
    size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    using const_iterator = std::vector<Entry>::const_iterator;
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.begin() + std::ptrdiff_t(_size); }
    bool operator==(const SerializableStates& other) const {
        return std::equal(begin(), end(), other.begin(), other.end());
    }

private:
    std::vector<Entry> _entries;  // the first _size are live
    size_t _size = 0;
};

}  // namespace KelvoGames::Serialization
