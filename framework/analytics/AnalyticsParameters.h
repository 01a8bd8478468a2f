#pragma once
// AnalyticsParameters: the typed parameter bag of an analytics event, and the unit the session
// summary is stored in between runs.
//
// Four independent typed sections (a key may sit in several) plus a merged, untyped view that is
// rebuilt on demand for services that take one plain key/value map. The stored JSON form is fixed:
//   {"_ints":{"_keys":[...],"_values":[...]},"_floats":{...},"_bools":{...},"_strings":{...}}
// with the sections in that order and each pair list in insertion order; the merged view is never
// written.

#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "framework/analytics/AnalyticsParameterDictionary.h"

namespace KelvoGames::Analytics {

// A boxed parameter value; std::monostate stands for null (a missing key of the merged view).
using AnalyticsValue = std::variant<std::monostate, int, float, bool, std::string>;

class AnalyticsParameters {
public:
    AnalyticsParameters() = default;
    virtual ~AnalyticsParameters() = default;
    AnalyticsParameters(const AnalyticsParameters&) = default;
    AnalyticsParameters& operator=(const AnalyticsParameters&) = default;

    virtual int GetInt(std::string_view key) const { return _ints.GetValue(key); }
    virtual float GetFloat(std::string_view key) const { return _floats.GetValue(key); }
    virtual bool GetBool(std::string_view key) const { return _bools.GetValue(key); }
    // Empty text for a missing key.
    virtual std::string GetString(std::string_view key) const { return _strings.GetValue(key); }

    virtual void SetInt(std::string_view key, int value) { _ints.Set(key, value); }
    virtual void SetFloat(std::string_view key, float value) { _floats.Set(key, value); }
    virtual void SetBool(std::string_view key, bool value) { _bools.Set(key, value); }
    virtual void SetString(std::string_view key, std::string value) { _strings.Set(key, std::move(value)); }

    // Sum (held at the ends of the int range), sum, OR and concatenation (no separator); an absent
    // key counts as 0, false or "".
    virtual void AddInt(std::string_view key, int value);
    virtual void AddFloat(std::string_view key, float value);
    virtual void AddBool(std::string_view key, bool value);
    virtual void AddString(std::string_view key, const std::string& value);

    template <class T>
    using Visitor = std::function<void(const std::string&, const T&)>;
    virtual void IterateOverInts(const Visitor<int>& callback) const { _ints.IterateOver(callback); }
    virtual void IterateOverFloats(const Visitor<float>& callback) const { _floats.IterateOver(callback); }
    virtual void IterateOverBools(const Visitor<bool>& callback) const { _bools.IterateOver(callback); }
    virtual void IterateOverStrings(const Visitor<std::string>& callback) const {
        _strings.IterateOver(callback);
    }
    // Rebuilds the merged view first.
    virtual void IterateOverObjects(const Visitor<AnalyticsValue>& callback);

    // The merged view: every key once, holding the value of the last section (ints, floats, bools,
    // strings) that has it, at the position of its first insertion.
    virtual const InsertionOrderedMap<AnalyticsValue>& ToObjectDictionary();

    virtual void Clear();
    virtual bool IsEmpty() const;
    // Room in each typed section for `keys` keys (InsertionOrderedMap::Reserve), for a bag that is
    // first filled or copied into in a frame that must not allocate.
    void Reserve(size_t keys);

    // Copies (overwriting) or folds (Add...) the four typed sections of `other` into this bag.
    virtual void Set(const AnalyticsParameters& other);
    virtual void Add(const AnalyticsParameters& other);

    // The stored JSON text of the four typed sections. Never throws: invalid UTF-8 is replaced, and
    // a NaN or infinite float (which JSON can't hold) is written as 0 or the largest float, with a
    // warning, so that the text always reads back.
    std::string ToJson();
    // Reads a text written by ToJson (or by earlier runs); a float beyond the float range reads as
    // the largest float. On failure returns false, leaves `out` untouched and says in `error` what
    // was wrong and where.
    static bool FromJson(std::string_view text, AnalyticsParameters& out, std::string& error);

    bool TypedSectionsEqual(const AnalyticsParameters& other) const;

protected:
    virtual void UpdateObjectParams();

private:
    AnalyticsParameterDictionary<int> _ints;
    AnalyticsParameterDictionary<float> _floats;
    AnalyticsParameterDictionary<bool> _bools;
    AnalyticsParameterDictionary<std::string> _strings;
    AnalyticsParameterDictionary<AnalyticsValue> _objects;  // derived; never written
};

}  // namespace KelvoGames::Analytics
