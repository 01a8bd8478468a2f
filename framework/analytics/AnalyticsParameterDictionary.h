#pragma once
// AnalyticsParameterDictionary<T>: one typed section of an analytics parameter bag.
//
// `_params` is the live store every operation uses. `_keys` and `_values` are only a snapshot for
// the stored JSON form: OnBeforeSerialize fills them from `_params` (insertion order), and
// OnAfterDeserialize rebuilds `_params` from them after a read.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/analytics/InsertionOrderedMap.h"

namespace KelvoGames::Analytics {

template <class T>
class AnalyticsParameterDictionary {
public:
    using Map = InsertionOrderedMap<T>;

    virtual ~AnalyticsParameterDictionary() = default;

    virtual Map& GetParams() { return _params; }
    const Map& GetParams() const { return _params; }

    virtual void Set(std::string_view key, T value) { _params.Set(key, std::move(value)); }
    virtual bool ContainsKey(std::string_view key) const { return _params.Contains(key); }
    // The stored value, or T{} (0, 0.0, false, empty text, null) for a missing key.
    virtual T GetValue(std::string_view key) const {
        const T* found = _params.Find(key);
        return found ? *found : T{};
    }
    virtual void IterateOver(const std::function<void(const std::string&, const T&)>& callback) const {
        if (!callback) return;
        for (const auto& [key, value] : _params) callback(key, value);
    }
    // Leaves the snapshot lists alone.
    virtual void Clear() { _params.Clear(); }
    void Reserve(size_t keys) { _params.Reserve(keys); }
    virtual bool IsEmpty() const { return _params.empty(); }

    void OnBeforeSerialize() {
        _keys.clear();
        _values.clear();
        for (const auto& [key, value] : _params) {
            _keys.push_back(key);
            _values.push_back(value);
        }
    }
    // False, with `_params` left cleared, when the snapshot has fewer values than keys. A key
    // listed twice ends with its later value.
    bool OnAfterDeserialize() {
        _params.Clear();
        if (_values.size() < _keys.size()) return false;
        for (size_t i = 0; i < _keys.size(); ++i) _params.Set(_keys[i], _values[i]);
        return true;
    }

    std::vector<std::string>& SnapshotKeys() { return _keys; }
    std::vector<T>& SnapshotValues() { return _values; }
    const std::vector<std::string>& SnapshotKeys() const { return _keys; }
    const std::vector<T>& SnapshotValues() const { return _values; }

private:
    std::vector<std::string> _keys;
    std::vector<T> _values;
    Map _params;
};

}  // namespace KelvoGames::Analytics
