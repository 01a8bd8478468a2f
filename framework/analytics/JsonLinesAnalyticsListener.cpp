/*
 * Appends analytics callbacks to a log file, one JSON object per line. Awake opens the file and
 * hooks the SDK's level sink. The listener callbacks build their records with EventRecord,
 * LevelRecord or UserRecord, which all start from Record, and pass them to Write. When the file is
 * not open, because opening failed, a write failed or the component was destroyed, Write drops the
 * record, so callers need no check.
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
// Whole seconds and the remainder come from the same millisecond value, so 5.042 s past the minute
// gives "05" and "042". The format gets a time in whole seconds, which keeps %S from printing a
// fraction of its own.
std::string UtcText(engine::UtcTime t) {
    auto ms = std::chrono::time_point_cast<std::chrono::milliseconds>(t);
    auto seconds = std::chrono::time_point_cast<std::chrono::seconds>(ms);
    return fmt::format("{:%Y-%m-%dT%H:%M:%S}.{:03d}Z", seconds, int((ms - seconds).count()));
}
}  // namespace

void JsonLinesAnalyticsListener::Awake() {
    std::filesystem::path folder =
        _dataDirectory.empty() ? engine::Application::persistentDataPath() : _dataDirectory;
    if (folder.empty()) {
        engine::Log::Warning("ANALYTICS: no data folder; the analytics log is not written", this);
        return;
    }
    // Set before opening, because the error messages and StartOnFreshLine use it.
    _path = folder / FileName;
    // A run that keeps no preferences (the autoplay) has not made the folder yet.
    std::error_code ignored;
    // The result can be ignored, since a folder that could not be made shows up as a failed open
    // just below.
    std::filesystem::create_directories(folder, ignored);
    // Append mode keeps the records of earlier runs. Binary mode stops Windows from turning '\n'
    // into two characters.
    _out.open(_path, std::ios::app | std::ios::binary);
    if (!_out) {
        engine::Log::Error(
            "ANALYTICS: cannot open " + _path.string() + " for appending; the analytics log is not written",
            this);
        return;
    }
    // Must come before the sink is set and any record is written, or the first record would join
    // the broken line.
    StartOnFreshLine();
    // The sink can be called after this component is gone, so it holds a Ref and tests it on each
    // call instead of capturing this.
    engine::Ref<JsonLinesAnalyticsListener> self(this);
    engine::VossaSdk::Api().SetLevelSink([self](const std::string& event, int levelNumber) {
        if (!self) return;
        Json record = self->Record("sdk");
        record["sdk"] = "Vossa";
        record["name"] = event;
        record["level"] = levelNumber;
        self->Write(record);
    });
    // Stays false when Awake returned early, so that OnDestroy does not remove a sink this
    // instance did not set.
    _ownsSdkSink = true;
}

// A run cut short (power loss, a full disk) can leave half a line at the end. Appending straight
// after it would glue this run's first record onto it and lose both to any reader.
void JsonLinesAnalyticsListener::StartOnFreshLine() {
    // Opening at the end makes tellg give the file size; an empty file gives 0 and has nothing to
    // repair.
    std::ifstream in(_path, std::ios::binary | std::ios::ate);
    if (!in || in.tellg() <= 0) return;
    in.seekg(-1, std::ios::end);
    char last = '\n';
    if (!in.get(last) || last == '\n') return;
    engine::Log::Warning(
        "ANALYTICS: the last line of " + _path.string() + " was cut short; this run starts on a new line",
        this);
    // Closes the broken line. The fragment stays in the file as a line of its own, which a reader
    // has to skip.
    _out << '\n';
    _out.flush();
}

void JsonLinesAnalyticsListener::OnDestroy() {
    if (_ownsSdkSink) engine::VossaSdk::Api().SetLevelSink(nullptr);
    _ownsSdkSink = false;
    _out.close();
}

JsonLinesAnalyticsListener::Json JsonLinesAnalyticsListener::Record(const char* kind) const {
    Json record = Json::object();
    record["time"] = UtcText(engine::Clock::Current().UtcNow());
    record["kind"] = kind;
    return record;
}

JsonLinesAnalyticsListener::Json JsonLinesAnalyticsListener::EventRecord(
    const char* callback, const AnalyticsEventData& data) const {
    Json record = Record("event");
    record["callback"] = callback;
    record["name"] = data.name;
    // Starting as empty objects, all four groups appear in the record even when the bag is null or
    // holds no value of that type.
    Json ints = Json::object(), floats = Json::object(), bools = Json::object(), strings = Json::object();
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
    // The index sits beside the parameters, not inside them, so it cannot overwrite a key of the
    // bag.
    Json record = EventRecord(callback, data);
    record["levelIndex"] = levelIndex;
    return record;
}

// The type is written out because JSON has a single number type, so a reader could not tell an int
// 2 from a float 2 by the value.
JsonLinesAnalyticsListener::Json JsonLinesAnalyticsListener::UserRecord(const std::string& key,
                                                                        const char* type, Json value) const {
    Json record = Record("user_property");
    record["key"] = key;
    record["type"] = type;
    record["value"] = std::move(value);
    return record;
}

void JsonLinesAnalyticsListener::Write(const Json& record) {
    if (!_out.is_open()) return;
    _out << AnalyticsJson::Dump(record) << '\n';
    // Flushing after each record hands it to the system at once, so a later crash of the game does
    // not take it along. It also makes a failed write show in the check below.
    _out.flush();
    if (!_out) {
        engine::Log::Error("ANALYTICS: writing " + _path.string() + " failed; the analytics log stops here",
                           this);
        // Once closed, the file fails the is_open test above, so the error is logged once and not
        // again for each later record.
        _out.close();
    }
}

// The text repeats the method's name by hand, here and in the callbacks below, so renaming a
// method does not change the log by itself.
void JsonLinesAnalyticsListener::OnLevelStart(int i, const AnalyticsEventData& d) {
    Write(LevelRecord("OnLevelStart", i, d));
}
void JsonLinesAnalyticsListener::OnLevelFailed(int i, const AnalyticsEventData& d) {
    Write(LevelRecord("OnLevelFailed", i, d));
}
void JsonLinesAnalyticsListener::OnLevelComplete(int i, const AnalyticsEventData& d) {
    Write(LevelRecord("OnLevelComplete", i, d));
}
void JsonLinesAnalyticsListener::OnFirstRun(const AnalyticsEventData& d) {
    Write(EventRecord("OnFirstRun", d));
}
void JsonLinesAnalyticsListener::OnSessionDataUpdated(const AnalyticsEventData& d) {
    Write(EventRecord("OnSessionDataUpdated", d));
}
void JsonLinesAnalyticsListener::OnEntryEventHandler(const AnalyticsEventData& d) {
    Write(EventRecord("OnEntryEventHandler", d));
}
void JsonLinesAnalyticsListener::OnExitEventHandler(const AnalyticsEventData& d) {
    Write(EventRecord("OnExitEventHandler", d));
}
void JsonLinesAnalyticsListener::OnUserDataIntUpdated(const std::string& k, int v) {
    Write(UserRecord(k, "int", v));
}
void JsonLinesAnalyticsListener::OnUserDataFloatUpdated(const std::string& k, float v) {
    Write(UserRecord(k, "float", AnalyticsJson::FromFloat(v)));
}
void JsonLinesAnalyticsListener::OnUserDataBoolUpdated(const std::string& k, bool v) {
    Write(UserRecord(k, "bool", v));
}
void JsonLinesAnalyticsListener::OnUserDataStringUpdated(const std::string& k, const std::string& v) {
    Write(UserRecord(k, "string", v));
}
void JsonLinesAnalyticsListener::OnInterstitialShown(const AnalyticsEventData& d) {
    Write(EventRecord("OnInterstitialShown", d));
}
void JsonLinesAnalyticsListener::OnInterstitialClosed(const AnalyticsEventData& d) {
    Write(EventRecord("OnInterstitialClosed", d));
}
void JsonLinesAnalyticsListener::OnRvShown(const AnalyticsEventData& d) {
    Write(EventRecord("OnRvShown", d));
}
void JsonLinesAnalyticsListener::OnRvCompleted(const AnalyticsEventData& d) {
    Write(EventRecord("OnRvCompleted", d));
}
void JsonLinesAnalyticsListener::OnIapPurchaseProcessed(const IAPPurchasingInfo& info,
                                                        const AnalyticsEventData& d) {
    Json record = EventRecord("OnIapPurchaseProcessed", d);
    // The purchase is also stored apart from the parameters, straight from info, so it does not
    // depend on which keys the dispatcher puts in the bag.
    record["purchase"] = {{"id", info.id},
                          {"isPurchased", info.isPurchased},
                          {"failReason", info.failReason},
                          {"placement", info.placement},
                          {"price", AnalyticsJson::FromFloat(info.price)},
                          {"currencyCode", info.currencyCode}};
    Write(record);
}
void JsonLinesAnalyticsListener::OnCustomEvent(const AnalyticsEventData& d) {
    Write(EventRecord("OnCustomEvent", d));
}

}  // namespace KelvoGames::Analytics
