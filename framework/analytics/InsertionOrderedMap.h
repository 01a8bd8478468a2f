#pragma once
// A string-keyed map that iterates in the order keys were first inserted. Analytics bags are
// walked in that order when they are dispatched and when they are written, so the order is part
// of what listeners and stored texts see. Entries are only ever cleared all at once.

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace KelvoGames::Analytics {

template <class T>
class InsertionOrderedMap {
public:
    using value_type = std::pair<std::string, T>;

    // Inserts or overwrites; an overwritten key keeps its first position.
    void Set(const std::string& key, T value) {
        auto it = _index.find(key);
        if (it != _index.end()) {
            _entries[it->second].second = std::move(value);
            return;
        }
        _index.emplace(key, _entries.size());
        _entries.emplace_back(key, std::move(value));
    }
    const T* Find(const std::string& key) const {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : &_entries[it->second].second;
    }
    bool Contains(const std::string& key) const { return _index.count(key) != 0; }
    void Clear() {
        _entries.clear();
        _index.clear();
    }
    size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }

    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

    bool operator==(const InsertionOrderedMap& other) const { return _entries == other._entries; }

private:
    std::vector<value_type> _entries;
    std::unordered_map<std::string, size_t> _index;
};

}  // namespace KelvoGames::Analytics
