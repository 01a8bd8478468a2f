/*
 * Turns each analytics callback, user property and SDK level call into one line of JSON, appended
 * to a log that Awake opens. Most records are first written as text straight into the shared
 * buffer `_line`; when a string in them is not plain ASCII, that attempt returns false and the
 * same record is built as a Json object and dumped instead. Both routes end in WriteLine. While
 * the log is not open, because Awake gave up or a write failed, records are dropped silently. The
 * two routes must keep the same members in the same order.
 */
#include "framework/analytics/JsonLinesAnalyticsListener.h"

#include <chrono>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "engine/app/Application.h"
#include "engine/core/Ref.h"
#include "engine/log/Log.h"
#include "engine/packages/VossaSdk.h"
#include "engine/time/Clock.h"
#include "framework/analytics/AnalyticsJson.h"

namespace KelvoGames::Analytics {

namespace {
// Into `out`, which must hold kUtcTextSize characters; returns the end.
constexpr std::size_t kUtcTextSize = 32;
// The time is cut to milliseconds, then to whole seconds, so that %S prints two digits and the
// remainder is added as three: 5 s and 42 ms give "05.042". The result has no terminating zero, so
// callers use the returned end. A four-digit year makes 24 characters, within the 32 allowed.
char* WriteUtcText(engine::UtcTime t, char* out) {
    auto ms = std::chrono::time_point_cast<std::chrono::milliseconds>(t);
    auto seconds = std::chrono::time_point_cast<std::chrono::seconds>(ms);
    return fmt::format_to_n(out, kUtcTextSize, "{:%Y-%m-%dT%H:%M:%S}.{:03d}Z", seconds,
                            int((ms - seconds).count()))
        .out;
}

std::string UtcText(engine::UtcTime t) {
    char text[kUtcTextSize];
    return std::string(text, WriteUtcText(t, text));
}

// `text` as a JSON string, when it is plain printable ASCII (every key and value the game sends):
// then only quotes and backslashes need escaping and the bytes are the JSON writer's. False (with
// `out` left partly written) for anything else, which goes through the JSON writer itself.
bool AppendPlainJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        // Where char is signed, the bytes of a multi-byte UTF-8 character are negative and fail
        // the first test; where it is unsigned, they fail the second. Control characters and DEL
        // are turned down too.
        if (c < 0x20 || c > 0x7E) return false;
        // say "hi" comes out as "say \"hi\"", outer quotes included.
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    out += '"';
    return true;
}
}  // namespace

void JsonLinesAnalyticsListener::Awake() {
    // A configured `_dataDirectory` takes the place of the application's own data folder.
    std::filesystem::path folder =
        _dataDirectory.empty() ? engine::Application::persistentDataPath() : _dataDirectory;
    // Returning here leaves `_out` closed and the SDK sink not installed, so later callbacks do
    // nothing.
    if (folder.empty()) {
        engine::Log::Warning("ANALYTICS: no data folder; the analytics log is not written", this);
        return;
    }
    _path = folder / FileName;
    // A run that keeps no preferences (the autoplay) has not made the folder yet.
    std::error_code ignored;
    // The error needs no handling of its own: if the folder is still missing, the open below fails
    // and reports it.
    std::filesystem::create_directories(folder, ignored);
    // Append mode keeps the records of earlier runs; binary mode keeps each line end a single '\n'
    // byte on every platform.
    _out.open(_path, std::ios::app | std::ios::binary);
    if (!_out) {
        engine::Log::Error(
            "ANALYTICS: cannot open " + _path.string() + " for appending; the analytics log is not written",
            this);
        return;
    }
    // Has to run before the first record is written, and so before the sink below can deliver one.
    StartOnFreshLine();
    engine::Ref<JsonLinesAnalyticsListener> self(this);
    // The SDK keeps this function outside the component, hence the captured Ref, which is tested
    // on every call before it is used.
    engine::VossaSdk::Api().SetLevelSink([self](const std::string& event, int levelNumber) {
        // True from the plain writer means there is nothing left to do: the record was written or
        // the log is closed. Only false leads on to the Json record.
        if (!self || self->WritePlainSdkRecord(event, levelNumber)) return;
        Json record = self->Record("sdk");
        record["sdk"] = "Vossa";
        record["name"] = event;
        record["level"] = levelNumber;
        self->Write(record);
    });
    // Lets OnDestroy remove the sink only if this instance installed it; one whose Awake returned
    // early leaves the current sink alone.
    _ownsSdkSink = true;
}

// A run cut short (power loss, a full disk) can leave half a line at the end. Appending straight
// after it would glue this run's first record onto it and lose both to any reader.
void JsonLinesAnalyticsListener::StartOnFreshLine() {
    std::ifstream in(_path, std::ios::binary | std::ios::ate);
    // Opened at its end, the file reports its size here: 0 for a new or empty log, -1 on failure.
    // Neither has a last line to finish.
    if (!in || in.tellg() <= 0) return;
    in.seekg(-1, std::ios::end);
    char last = '\n';
    // If the last byte cannot be read, the file is left as it is.
    if (!in.get(last) || last == '\n') return;
    engine::Log::Warning(
        "ANALYTICS: the last line of " + _path.string() + " was cut short; this run starts on a new line",
        this);
    // The cut fragment stays in the log as a line of its own, so a reader loses that record but
    // not the next one.
    _out << '\n';
    _out.flush();
}

void JsonLinesAnalyticsListener::OnDestroy() {
    // Taken out before the log closes, so that the SDK no longer calls into this component.
    if (_ownsSdkSink) engine::VossaSdk::Api().SetLevelSink(nullptr);
    _ownsSdkSink = false;
    _out.close();
}

JsonLinesAnalyticsListener::Json JsonLinesAnalyticsListener::Record(const char* kind) const {
    Json record = Json::object();
    // The clock is read when the record is built, so a record that falls back from the plain route
    // gets a fresh time, not the one in the abandoned line.
    record["time"] = UtcText(engine::Clock::Current().UtcNow());
    record["kind"] = kind;
    return record;
}

JsonLinesAnalyticsListener::Json JsonLinesAnalyticsListener::EventRecord(
    const char* callback, const AnalyticsEventData& data) const {
    Json record = Record("event");
    record["callback"] = callback;
    record["name"] = data.name;
    Json ints = Json::object(), floats = Json::object(), bools = Json::object(), strings = Json::object();
    // An event without a parameter bag still gets all four groups, each an empty object, just as
    // on the plain route.
    if (data.parameters) {
        data.parameters->IterateOverInts([&](const std::string& k, const int& v) { ints[k] = v; });
        data.parameters->IterateOverFloats(
            [&](const std::string& k, const float& v) { floats[k] = AnalyticsJson::FromFloat(v); });
        data.parameters->IterateOverBools([&](const std::string& k, const bool& v) { bools[k] = v; });
        data.parameters->IterateOverStrings(
            [&](const std::string& k, const std::string& v) { strings[k] = v; });
    }
    record["parameters"] = {{"ints", ints}, {"floats", floats}, {"bools", bools}, {"strings", strings}};
    return record;
}

JsonLinesAnalyticsListener::Json JsonLinesAnalyticsListener::LevelRecord(
    const char* callback, int levelIndex, const AnalyticsEventData& data) const {
    Json record = EventRecord(callback, data);
    record["levelIndex"] = levelIndex;
    return record;
}

JsonLinesAnalyticsListener::Json JsonLinesAnalyticsListener::UserRecord(const std::string& key,
                                                                        const char* type, Json value) const {
    Json record = Record("user_property");
    record["key"] = key;
    record["type"] = type;
    record["value"] = std::move(value);
    return record;
}

// The player's properties are recorded every few seconds; their lines are written straight into
// a kept buffer, in the very bytes the JSON writer gives, rather than built as JSON objects.
bool JsonLinesAnalyticsListener::WritePlainUserRecord(const std::string& key, const char* type,
                                                      std::string_view valueText, bool valueIsString) {
    // Reports the record as handled when the log is closed; false would make the caller build a
    // Json object only for Write to drop it.
    if (!_out.is_open()) return true;
    std::string& line = _line;
    StartRecord(line, "user_property");
    line.append(",\"key\":");
    // Leaving with a half-built line does no harm: nothing has reached the file, and StartRecord
    // clears the buffer for the next record.
    if (!AppendPlainJsonString(line, key)) return false;
    line.append(",\"type\":\"");
    // Added without escaping, so `type` must be a plain literal such as "int" or "bool".
    line.append(type);
    line.append("\",\"value\":");
    if (valueIsString) {
        if (!AppendPlainJsonString(line, valueText)) return false;
    } else {
        // Numbers and booleans arrive as finished JSON text and go in unquoted: key "coins" with
        // int 5 ends the line with "key":"coins","type":"int","value":5}.
        line.append(valueText);
    }
    line += '}';
    WriteLine(line);
    return true;
}

// Leaves the JSON object open after "kind": the caller starts each further member with a comma and
// adds the closing brace. `kind` is not escaped, so it must be a plain literal.
void JsonLinesAnalyticsListener::StartRecord(std::string& line, const char* kind) {
    line.clear();
    char time[kUtcTextSize];
    line.append("{\"time\":\"");
    line.append(time, WriteUtcText(engine::Clock::Current().UtcNow(), time));
    line.append("\",\"kind\":\"");
    line.append(kind);
    line += '"';
}

namespace {
// The longest int, -2147483648, takes 11 of the 16 characters.
void AppendInt(std::string& line, int value) {
    char text[16];
    line.append(text, fmt::format_to_n(text, sizeof text, "{}", value).out);
}

// One member list of an event's parameters, written into the line; `plain` turns false at the
// first key or value that needs the JSON writer.
struct PlainMembers {
    std::string& line;
    bool plain = true;
    bool first = true;

    // `name` comes with its quotes and, from the second group on, with the brace and comma that
    // end the group before. Resetting `first` keeps a comma from preceding the new group's first
    // key.
    void Open(const char* name) {
        line.append(name);
        line.append(":{");
        first = true;
    }
    void Key(const std::string& key) {
        if (!first) line += ',';
        first = false;
        // Once false, `plain` stays false. The visitors cannot stop the iteration, so the rest is
        // still appended and the whole line is discarded at the end.
        plain = AppendPlainJsonString(line, key) && plain;
        line += ':';
    }
};
}  // namespace

// Level events come a few times a level, each with a dozen parameters: the same kept buffer as
// the property lines, in the JSON writer's bytes.
bool JsonLinesAnalyticsListener::WritePlainEventRecord(const char* callback, const AnalyticsEventData& data,
                                                       std::optional<int> levelIndex) {
    if (!_out.is_open()) return true;
    std::string& line = _line;
    StartRecord(line, "event");
    line.append(",\"callback\":");
    PlainMembers members{line};
    members.plain = AppendPlainJsonString(line, callback);
    line.append(",\"name\":");
    members.plain = AppendPlainJsonString(line, data.name) && members.plain;
    line.append(",\"parameters\":{");
    // Visitors capture one pointer, which std::function holds without allocating.
    PlainMembers* m = &members;
    // With a single int Level = 3 the groups come out as
    // "ints":{"Level":3},"floats":{},"bools":{},"strings":{}.
    m->Open("\"ints\"");
    if (data.parameters)
        data.parameters->IterateOverInts([m](const std::string& k, const int& v) {
            m->Key(k);
            AppendInt(m->line, v);
        });
    m->Open("},\"floats\"");
    if (data.parameters)
        data.parameters->IterateOverFloats([m](const std::string& k, const float& v) {
            m->Key(k);
            char text[AnalyticsJson::kFloatTextSize];
            m->line.append(text, AnalyticsJson::WriteFloat(v, text));
        });
    m->Open("},\"bools\"");
    if (data.parameters)
        data.parameters->IterateOverBools([m](const std::string& k, const bool& v) {
            m->Key(k);
            m->line.append(v ? "true" : "false");
        });
    m->Open("},\"strings\"");
    if (data.parameters)
        data.parameters->IterateOverStrings([m](const std::string& k, const std::string& v) {
            m->Key(k);
            m->plain = AppendPlainJsonString(m->line, v) && m->plain;
        });
    // Closes the strings group, then "parameters"; the record itself is still open for the level
    // index.
    line.append("}}");
    // Tests whether an index was given, not its value, so level 0 is written too.
    if (levelIndex) {
        line.append(",\"levelIndex\":");
        AppendInt(line, *levelIndex);
    }
    line += '}';
    // Decided only once the line is complete, and before anything goes to the file, so a fallback
    // never leaves a partial or duplicate record.
    if (!members.plain) return false;
    WriteLine(line);
    return true;
}

bool JsonLinesAnalyticsListener::WritePlainSdkRecord(const std::string& event, int levelNumber) {
    if (!_out.is_open()) return true;
    std::string& line = _line;
    StartRecord(line, "sdk");
    line.append(",\"sdk\":\"Vossa\",\"name\":");
    if (!AppendPlainJsonString(line, event)) return false;
    line.append(",\"level\":");
    AppendInt(line, levelNumber);
    line += '}';
    WriteLine(line);
    return true;
}

void JsonLinesAnalyticsListener::WriteEvent(const char* callback, const AnalyticsEventData& data,
                                            std::optional<int> levelIndex) {
    if (WritePlainEventRecord(callback, data, levelIndex)) return;
    Write(levelIndex ? LevelRecord(callback, *levelIndex, data) : EventRecord(callback, data));
}

void JsonLinesAnalyticsListener::Write(const Json& record) {
    if (!_out.is_open()) return;
    WriteLine(AnalyticsJson::Dump(record));
}

// Callers check that the log is open first. `line` must contain no line break of its own, since
// one line is one record.
void JsonLinesAnalyticsListener::WriteLine(std::string_view line) {
    _out.write(line.data(), std::streamsize(line.size()));
    _out.put('\n');
    // Flushing each record hands it to the system at once, so a later crash of the game does not
    // lose it, and a full disk shows up in the check below.
    _out.flush();
    if (!_out) {
        engine::Log::Error("ANALYTICS: writing " + _path.string() + " failed; the analytics log stops here",
                           this);
        // Closing makes every later is_open test fail, so the error is logged once and not again
        // for each following record.
        _out.close();
    }
}

void JsonLinesAnalyticsListener::OnLevelStart(int i, const AnalyticsEventData& d) {
    WriteEvent("OnLevelStart", d, i);
}
void JsonLinesAnalyticsListener::OnLevelFailed(int i, const AnalyticsEventData& d) {
    WriteEvent("OnLevelFailed", d, i);
}
void JsonLinesAnalyticsListener::OnLevelComplete(int i, const AnalyticsEventData& d) {
    WriteEvent("OnLevelComplete", d, i);
}
void JsonLinesAnalyticsListener::OnFirstRun(const AnalyticsEventData& d) {
    WriteEvent("OnFirstRun", d);
}
void JsonLinesAnalyticsListener::OnSessionDataUpdated(const AnalyticsEventData& d) {
    WriteEvent("OnSessionDataUpdated", d);
}
void JsonLinesAnalyticsListener::OnEntryEventHandler(const AnalyticsEventData& d) {
    WriteEvent("OnEntryEventHandler", d);
}
void JsonLinesAnalyticsListener::OnExitEventHandler(const AnalyticsEventData& d) {
    WriteEvent("OnExitEventHandler", d);
}
void JsonLinesAnalyticsListener::OnUserDataIntUpdated(const std::string& k, int v) {
    char text[16];
    const auto end = fmt::format_to_n(text, sizeof text, "{}", v).out;
    // The value is a number here, so only an unusual key can cause the fallback. The same holds
    // for floats and booleans; for strings the value can cause it as well.
    if (!WritePlainUserRecord(k, "int", std::string_view(text, size_t(end - text)), false))
        Write(UserRecord(k, "int", v));
}
void JsonLinesAnalyticsListener::OnUserDataFloatUpdated(const std::string& k, float v) {
    char text[AnalyticsJson::kFloatTextSize];
    const char* end = AnalyticsJson::WriteFloat(v, text);
    if (!WritePlainUserRecord(k, "float", std::string_view(text, size_t(end - text)), false))
        Write(UserRecord(k, "float", AnalyticsJson::FromFloat(v)));
}
void JsonLinesAnalyticsListener::OnUserDataBoolUpdated(const std::string& k, bool v) {
    if (!WritePlainUserRecord(k, "bool", v ? "true" : "false", false)) Write(UserRecord(k, "bool", v));
}
void JsonLinesAnalyticsListener::OnUserDataStringUpdated(const std::string& k, const std::string& v) {
    if (!WritePlainUserRecord(k, "string", v, true)) Write(UserRecord(k, "string", v));
}
void JsonLinesAnalyticsListener::OnInterstitialShown(const AnalyticsEventData& d) {
    WriteEvent("OnInterstitialShown", d);
}
void JsonLinesAnalyticsListener::OnInterstitialClosed(const AnalyticsEventData& d) {
    WriteEvent("OnInterstitialClosed", d);
}
void JsonLinesAnalyticsListener::OnRvShown(const AnalyticsEventData& d) {
    WriteEvent("OnRvShown", d);
}
void JsonLinesAnalyticsListener::OnRvCompleted(const AnalyticsEventData& d) {
    WriteEvent("OnRvCompleted", d);
}
void JsonLinesAnalyticsListener::OnIapPurchaseProcessed(const IAPPurchasingInfo& info,
                                                        const AnalyticsEventData& d) {
    // Purchases have no plain route: the record is always built as Json, with the purchase details
    // as an extra object after the event's parameters.
    Json record = EventRecord("OnIapPurchaseProcessed", d);
    record["purchase"] = {{"id", info.id},
                          {"isPurchased", info.isPurchased},
                          {"failReason", info.failReason},
                          {"placement", info.placement},
                          {"price", AnalyticsJson::FromFloat(info.price)},
                          {"currencyCode", info.currencyCode}};
    Write(record);
}
void JsonLinesAnalyticsListener::OnCustomEvent(const AnalyticsEventData& d) {
    WriteEvent("OnCustomEvent", d);
}

}  // namespace KelvoGames::Analytics
