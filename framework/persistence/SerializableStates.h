#pragma once
// SerializableStates: a component's persisted fields as name -> value text, in the order they
// were added (the record order).

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Exceptions.h"

namespace KelvoGames::Serialization {

class SerializableStates {
public:
    using Entry = std::pair<std::string, std::string>;

    // A name already present throws engine::DuplicateKeyException.
    void Add(std::string name, std::string value) {
        if (Find(name)) throw engine::DuplicateKeyException(name);
        _entries.emplace_back(std::move(name), std::move(value));
    }
    // The value text under `name`, or null.
    const std::string* Find(std::string_view name) const {
        for (const Entry& e : _entries)
            if (e.first == name) return &e.second;
        return nullptr;
    }

    size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }
    bool operator==(const SerializableStates&) const = default;

private:
    std::vector<Entry> _entries;
};

}  // namespace KelvoGames::Serialization
