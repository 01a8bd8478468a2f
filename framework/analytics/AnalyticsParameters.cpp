/*
 * Keeps one event's parameters in four separately typed sections and converts them to and from
 * JSON text. Changes land in the typed sections; the merged view is a by-product, recomputed from
 * them whenever it is asked for, so it can lag behind until then. Bulk Set and Add replay another
 * bag key by key through the single-key methods, so an override of those sees bulk changes too.
 * Saving goes through each section's snapshot lists of keys and values, and loading fills those
 * lists first, then has the section rebuild itself from them.
 */
#include "framework/analytics/AnalyticsParameters.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/log/Log.h"

#include "framework/analytics/AnalyticsJson.h"
#include "framework/utilities/NumberUtils.h"

namespace KelvoGames::Analytics {

using AnalyticsJson::Json;

void AnalyticsParameters::AddInt(std::string_view key, int value) {
    // Saturates: a counter read back from an earlier run may already sit at the top of the range.
    SetInt(key, NumberUtils::AddSaturated(GetInt(key), value));
}
// Unlike AddInt this has no ceiling: a sum past the float range becomes infinite and stays so in
// the bag, and only ToJson replaces it in the text.
void AnalyticsParameters::AddFloat(std::string_view key, float value) {
    SetFloat(key, GetFloat(key) + value);
}
// Once true, a flag stays true through further adds. Adding false to an absent key still writes
// it, so the key then exists with the value false.
void AnalyticsParameters::AddBool(std::string_view key, bool value) {
    SetBool(key, GetBool(key) || value);
}
void AnalyticsParameters::AddString(std::string_view key, const std::string& value) {
    SetString(key, GetString(key) + value);
}

// The order of the four passes decides which value wins for a shared key, since a later Set
// overwrites an earlier one: with int "level" = 3 and string "level" = "boss", the view ends with
// "boss".
void AnalyticsParameters::UpdateObjectParams() {
    _objects.Clear();
    _ints.IterateOver([this](const std::string& k, const int& v) { _objects.Set(k, v); });
    _floats.IterateOver([this](const std::string& k, const float& v) { _objects.Set(k, v); });
    _bools.IterateOver([this](const std::string& k, const bool& v) { _objects.Set(k, v); });
    _strings.IterateOver([this](const std::string& k, const std::string& v) { _objects.Set(k, v); });
}

void AnalyticsParameters::IterateOverObjects(const Visitor<AnalyticsValue>& callback) {
    UpdateObjectParams();
    _objects.IterateOver(callback);
}

// The reference points into this bag: Clear or the next rebuild changes what the caller sees,
// while a Set or Add on a typed section doesn't show until then.
const InsertionOrderedMap<AnalyticsValue>& AnalyticsParameters::ToObjectDictionary() {
    UpdateObjectParams();
    return _objects.GetParams();
}

void AnalyticsParameters::Clear() {
    _ints.Clear();
    _floats.Clear();
    _bools.Clear();
    _strings.Clear();
    _objects.Clear();
}

// The merged view gets no room here, so rebuilding it may still allocate.
void AnalyticsParameters::Reserve(size_t keys) {
    _ints.Reserve(keys);
    _floats.Reserve(keys);
    _bools.Reserve(keys);
    _strings.Reserve(keys);
}

bool AnalyticsParameters::IsEmpty() const {
    return _ints.IsEmpty() && _floats.IsEmpty() && _bools.IsEmpty() && _strings.IsEmpty() &&
           _objects.IsEmpty();
}

void AnalyticsParameters::Set(const AnalyticsParameters& other) {
    other.IterateOverInts([this](const std::string& k, const int& v) { SetInt(k, v); });
    other.IterateOverFloats([this](const std::string& k, const float& v) { SetFloat(k, v); });
    other.IterateOverBools([this](const std::string& k, const bool& v) { SetBool(k, v); });
    other.IterateOverStrings([this](const std::string& k, const std::string& v) { SetString(k, v); });
}

// Keys found only in this bag are left alone. For a shared key, 3 and 4 give 7, and "a" and "b"
// give "ab", this bag's text first.
void AnalyticsParameters::Add(const AnalyticsParameters& other) {
    other.IterateOverInts([this](const std::string& k, const int& v) { AddInt(k, v); });
    other.IterateOverFloats([this](const std::string& k, const float& v) { AddFloat(k, v); });
    other.IterateOverBools([this](const std::string& k, const bool& v) { AddBool(k, v); });
    other.IterateOverStrings([this](const std::string& k, const std::string& v) { AddString(k, v); });
}

// The merged view is left out because it may be stale in either bag, depending on when it was last
// rebuilt.
bool AnalyticsParameters::TypedSectionsEqual(const AnalyticsParameters& other) const {
    return _ints.GetParams() == other._ints.GetParams() && _floats.GetParams() == other._floats.GetParams() &&
           _bools.GetParams() == other._bools.GetParams() &&
           _strings.GetParams() == other._strings.GetParams();
}

namespace {

constexpr float kFloatMax = std::numeric_limits<float>::max();

// JSON has no NaN or infinity (they would be written as null and refused on reading), so those
// are written as the nearest number that reads back: 0 for NaN, the largest float for infinity.
float StorableFloat(const std::string& key, float value) {
    if (std::isfinite(value)) return value;
    // copysign keeps the direction, so negative infinity becomes the lowest finite float rather
    // than the highest.
    const float stored = std::isnan(value) ? 0.0f : std::copysign(kFloatMax, value);
    engine::Log::Warning("ANALYTICS: float parameter '" + key + "' is " +
                         (std::isnan(value) ? std::string("NaN") : (value > 0 ? "infinite" : "-infinite")) +
                         ", which JSON can't hold; stored as " + fmt::format("{}", stored));
    return stored;
}

template <class T>
Json WriteValue(const std::string& key, const T& value) {
    if constexpr (std::is_same_v<T, float>)
        return AnalyticsJson::FromFloat(StorableFloat(key, value));
    else
        return Json(value);
}

template <class T>
Json WriteSection(AnalyticsParameterDictionary<T>& section) {
    // Must come before the lists are read, since the loop and "_keys" below rely on the snapshot
    // it prepares. Keys and values are paired by index only.
    section.OnBeforeSerialize();
    Json values = Json::array();
    const auto& keys = section.SnapshotKeys();
    const auto& snapshot = section.SnapshotValues();
    for (size_t i = 0; i < snapshot.size(); ++i) values.push_back(WriteValue(keys[i], snapshot[i]));
    Json out = Json::object();
    out["_keys"] = section.SnapshotKeys();
    out["_values"] = std::move(values);
    return out;
}

template <class T>
bool ReadValue(const Json& json, T& out) {
    if constexpr (std::is_same_v<T, int>) {
        if (!json.is_number_integer()) return false;
        auto v = json.get<int64_t>();
        // An unsigned number above the int64_t range wraps when read as int64_t:
        // 18446744073709551615 becomes -1 and would pass the range check below. Hence the separate
        // test on the unsigned value.
        if (json.is_number_unsigned() && json.get<uint64_t>() > uint64_t(INT_MAX)) return false;
        if (v < INT_MIN || v > INT_MAX) return false;
        out = int(v);
    } else if constexpr (std::is_same_v<T, float>) {
        // Whole numbers are accepted too, so a float stored as 5 still reads.
        if (!json.is_number()) return false;
        // A number beyond the float range (an edited text) reads as the largest float.
        const double number = json.get<double>();
        // Clamped while still a double, because converting a double beyond the float range to
        // float is undefined. 1e39 comes out as about 3.4e38.
        out = float(std::clamp(number, double(-kFloatMax), double(kFloatMax)));
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) return false;
        out = json.get<bool>();
    } else {
        if (!json.is_string()) return false;
        out = json.get<std::string>();
    }
    return true;
}

// Fills the section's snapshot lists from the member `name` and lets the section rebuild itself
// from them. A missing member isn't an error and leaves the section empty, so a text without it
// still loads. On failure the section may be half filled, so callers must discard it.
template <class T>
bool ReadSection(const Json& bag, const char* name, const char* kind,
                 AnalyticsParameterDictionary<T>& section, std::string& error) {
    section.SnapshotKeys().clear();
    section.SnapshotValues().clear();
    auto member = bag.find(name);
    if (member != bag.end()) {
        if (!member->is_object()) {
            error = std::string(name) + " is not an object";
            return false;
        }
        auto keys = AnalyticsJson::ArrayMember(*member, "_keys", name, error);
        // Skipped when "_keys" has failed, so `error` still describes the first problem.
        auto values = keys ? AnalyticsJson::ArrayMember(*member, "_values", name, error) : std::nullopt;
        if (!keys || !values) return false;
        for (size_t i = 0; i < keys->size(); ++i) {
            if (!(*keys)[i].is_string()) {
                error = std::string(name) + "._keys[" + std::to_string(i) + "] is not a string";
                return false;
            }
            section.SnapshotKeys().push_back((*keys)[i].get<std::string>());
        }
        for (size_t i = 0; i < values->size(); ++i) {
            T value{};
            if (!ReadValue((*values)[i], value)) {
                error = std::string(name) + "._values[" + std::to_string(i) + "] is not " + kind;
                return false;
            }
            section.SnapshotValues().push_back(std::move(value));
        }
    }
    // The message counts both lists after this call, so a refusal has to leave them as they were.
    if (!section.OnAfterDeserialize()) {
        error = std::string(name) + " has " + std::to_string(section.SnapshotKeys().size()) +
                " keys but only " + std::to_string(section.SnapshotValues().size()) + " values";
        return false;
    }
    return true;
}

}  // namespace

// Not const, because writing refreshes the snapshot lists of each section.
std::string AnalyticsParameters::ToJson() {
    Json bag = Json::object();
    bag["_ints"] = WriteSection(_ints);
    bag["_floats"] = WriteSection(_floats);
    bag["_bools"] = WriteSection(_bools);
    bag["_strings"] = WriteSection(_strings);
    return AnalyticsJson::Dump(bag);
}

bool AnalyticsParameters::FromJson(std::string_view text, AnalyticsParameters& out, std::string& error) {
    auto bag = AnalyticsJson::ParseObject(text, error);
    if (!bag) return false;
    AnalyticsParameters read;
    // The chain stops at the first section that fails, so `error` belongs to that one.
    if (!ReadSection(*bag, "_ints", "an integer", read._ints, error) ||
        !ReadSection(*bag, "_floats", "a number", read._floats, error) ||
        !ReadSection(*bag, "_bools", "a boolean", read._bools, error) ||
        !ReadSection(*bag, "_strings", "a string", read._strings, error))
        return false;
    // Reached only after all four sections have read, which is what protects `out` on failure. It
    // replaces the whole bag, including any merged view built earlier.
    out = std::move(read);
    return true;
}

}  // namespace KelvoGames::Analytics
