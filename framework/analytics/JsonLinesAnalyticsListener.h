#pragma once
// JsonLinesAnalyticsListener: writes every analytics event it hears as one JSON object per line to
// analytics.jsonl in the player's data folder, flushed line by line, so a play session's analytics
// can be read and plotted. Record kinds:
//   {"time":"2026-01-01T12:00:00.000Z","kind":"event","callback":"OnFirstRun","name":"FirstRun",
//    "parameters":{"ints":{"Cohort":0},"floats":{},"bools":{},"strings":{}}}
//   {"time":...,"kind":"user_property","key":"UniqueDays","type":"int","value":1}
//   {"time":...,"kind":"sdk","sdk":"Vossa","name":"level_started","level":1}
// Level events also carry "levelIndex", purchase events the "purchase" record. The publisher SDK's
// level notifications land here too, as "sdk" records, while this listener lives.

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Behaviour.h"
#include "framework/analytics/IAdsAnalyticsListener.h"
#include "framework/analytics/IGenericAnalyticsListener.h"
#include "framework/analytics/IIAPAnalyticsListener.h"
#include "framework/analytics/ILevelAnalyticsListener.h"
#include "framework/analytics/ISessionAnalyticsListener.h"
#include "framework/analytics/IUserAnalyticsListener.h"

namespace KelvoGames::Analytics {

class JsonLinesAnalyticsListener : public engine::Behaviour,
                                   public ILevelAnalyticsListener,
                                   public ISessionAnalyticsListener,
                                   public IUserAnalyticsListener,
                                   public IAdsAnalyticsListener,
                                   public IIAPAnalyticsListener,
                                   public IGenericAnalyticsListener {
    ENGINE_COMPONENT(JsonLinesAnalyticsListener)

    static constexpr const char* FileName = "analytics.jsonl";

    // The folder to write to; empty means the player's data folder of this run.
    std::filesystem::path _dataDirectory;

    JsonLinesAnalyticsListener() = default;
    JsonLinesAnalyticsListener(const JsonLinesAnalyticsListener& other)
        : engine::Behaviour(other), _dataDirectory(other._dataDirectory) {}

    void Awake() override;
    void OnDestroy() override;

    std::filesystem::path FilePath() const { return _path; }

    void OnLevelStart(int levelIndex, const AnalyticsEventData& data) override;
    void OnLevelFailed(int levelIndex, const AnalyticsEventData& data) override;
    void OnLevelComplete(int levelIndex, const AnalyticsEventData& data) override;
    void OnFirstRun(const AnalyticsEventData& data) override;
    void OnSessionDataUpdated(const AnalyticsEventData& data) override;
    void OnEntryEventHandler(const AnalyticsEventData& data) override;
    void OnExitEventHandler(const AnalyticsEventData& data) override;
    void OnUserDataIntUpdated(const std::string& key, int value) override;
    void OnUserDataFloatUpdated(const std::string& key, float value) override;
    void OnUserDataBoolUpdated(const std::string& key, bool value) override;
    void OnUserDataStringUpdated(const std::string& key, const std::string& value) override;
    void OnInterstitialShown(const AnalyticsEventData& data) override;
    void OnInterstitialClosed(const AnalyticsEventData& data) override;
    void OnRvShown(const AnalyticsEventData& data) override;
    void OnRvCompleted(const AnalyticsEventData& data) override;
    void OnIapPurchaseProcessed(const IAPPurchasingInfo& info, const AnalyticsEventData& data) override;
    void OnCustomEvent(const AnalyticsEventData& data) override;

private:
    using Json = nlohmann::ordered_json;
    Json Record(const char* kind) const;
    Json EventRecord(const char* callback, const AnalyticsEventData& data) const;
    Json LevelRecord(const char* callback, int levelIndex, const AnalyticsEventData& data) const;
    Json UserRecord(const std::string& key, const char* type, Json value) const;
    void Write(const Json& record);
    // False when the key or value needs the JSON writer; nothing is written then.
    bool WritePlainUserRecord(const std::string& key, const char* type, std::string_view valueText,
                              bool valueIsString);
    // An event record (a level event's with its index), through the kept buffer when every text in
    // it is plain, through the JSON writer otherwise.
    void WriteEvent(const char* callback, const AnalyticsEventData& data, std::optional<int> levelIndex = {});
    bool WritePlainEventRecord(const char* callback, const AnalyticsEventData& data, std::optional<int> levelIndex);
    bool WritePlainSdkRecord(const std::string& event, int levelNumber);
    // `line` up to the end of the time and the kind: the start of every record.
    static void StartRecord(std::string& line, const char* kind);
    void WriteLine(std::string_view line);
    void StartOnFreshLine();

    std::filesystem::path _path;
    std::ofstream _out;
    bool _ownsSdkSink = false;
    std::string _line;  // kept between records
};

}  // namespace KelvoGames::Analytics
