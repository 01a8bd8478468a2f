/*
 * Converts a provider's named states to and from one text record in the preferences. Save joins
 * the states the provider lists; Load splits the record into a map and hands it to the provider,
 * which picks its fields out with the Read helpers. Those helpers change a field just when its
 * entry exists and parses, so a missing or malformed entry leaves the current value standing.
 */
#include "framework/analytics/PersistedAnalyticsState.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"

namespace KelvoGames::Analytics {

void PersistedAnalyticsState::Load() {
    std::string record = engine::Prefs::GetString(_serializationKey, "");
    StateMap states;
    size_t start = 0;
    while (start < record.size()) {
        size_t end = record.find(';', start);
        // The last entry may lack its ';'. Taking the end of the text as its end still reads it,
        // and start then lies past the end, which stops the loop.
        if (end == std::string::npos) end = record.size();
        std::string piece = record.substr(start, end - start);
        start = end + 1;
        if (piece.empty()) continue;
        size_t bang = piece.find('!');
        if (bang == std::string::npos) {
            engine::Log::Error("ANALYTICS: record '" + _serializationKey + "' has an entry without '!': '" + piece +
                               "'; the entry is skipped");
            continue;
        }
        size_t valueEnd = piece.find('!', bang + 1);
        // From "_a!3" this takes the name "_a" and the value "3". A second '!' ends the value, and
        // when a name occurs twice the later entry wins.
        states[piece.substr(0, bang)] = piece.substr(bang + 1, valueEnd == std::string::npos ? std::string::npos
                                                                                            : valueEnd - bang - 1);
    }
    // With no usable entry the provider is not called and its fields keep their values. The load
    // still counts as done, and the flag is set before the event so that handlers see IsLoaded()
    // as true.
    if (!states.empty()) SetSerializableStates(states);
    _isLoaded = true;
    LoadEvent.Raise();
}

void PersistedAnalyticsState::Save(bool updateStorage) {
    std::string record;
    for (const auto& [name, value] : GetSerializableStates()) record += name + "!" + value + ";";
    engine::Prefs::SetString(_serializationKey, record);
    // Without updateStorage the record is set in the preferences but not flushed here; the flag
    // and SaveEvent follow either way.
    if (updateStorage) engine::Prefs::Save();
    _isSaved = true;
    SaveEvent.Raise();
}

std::string PersistedAnalyticsState::FloatText(double value, int significantDigits) {
    // Round to the significant digits first, so 123.456f reads 123.4560000, not 123.4560013.
    char rounded[64];
    // "%g" may give exponent form: 123456789 with seven digits becomes "1.234568e+08", which
    // strtod and "%.7f" then turn into "123456800.0000000".
    std::snprintf(rounded, sizeof rounded, "%.*g", significantDigits, value);
    char out[400];
    std::snprintf(out, sizeof out, "%.7f", std::strtod(rounded, nullptr));
    return out;
}

namespace {
void LogBadValue(const std::string& key, const char* name, const std::string& text, const char* kind) {
    engine::Log::Error("ANALYTICS: record '" + key + "': " + name + " is not " + kind + ": '" + text +
                       "'; the stored value is ignored");
}
}  // namespace

bool PersistedAnalyticsState::ReadInt(const StateMap& states, const char* name, int& field) const {
    auto it = states.find(name);
    if (it == states.end()) return false;
    const std::string& text = it->second;
    // strtoll does not reset errno on success, so an old error would otherwise make a good number
    // look out of range.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    while (end && (*end == ' ' || *end == '\t')) ++end;
    // Parsing in long long lets a value such as 2147483648 be read and then refused, instead of
    // being cut down to int. The end check refuses "12abc", while blanks after the digits were
    // skipped above.
    if (text.empty() || errno != 0 || *end != '\0' || v < INT32_MIN || v > INT32_MAX) {
        LogBadValue(_serializationKey, name, text, "an integer");
        return false;
    }
    field = int(v);
    return true;
}

bool PersistedAnalyticsState::ReadDouble(const StateMap& states, const char* name, double& field) const {
    auto it = states.find(name);
    if (it == states.end()) return false;
    std::string text;
    for (char c : it->second)
        if (c != ',') text += c;  // group separators are allowed
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    while (end && (*end == ' ' || *end == '\t')) ++end;
    // "1,234.5" arrives here as 1234.5. The finite check refuses "nan", "inf" and numbers too
    // large for a double; the log shows the text as stored, commas included.
    if (text.empty() || *end != '\0' || !std::isfinite(v)) {
        LogBadValue(_serializationKey, name, it->second, "a number");
        return false;
    }
    field = v;
    return true;
}

bool PersistedAnalyticsState::ReadFloat(const StateMap& states, const char* name, float& field) const {
    double v = field;
    if (!ReadDouble(states, name, v)) return false;
    field = float(v);
    return true;
}

bool PersistedAnalyticsState::ReadString(const StateMap& states, const char* name, std::string& field) const {
    auto it = states.find(name);
    if (it == states.end()) return false;
    field = it->second;
    return true;
}

}  // namespace KelvoGames::Analytics
