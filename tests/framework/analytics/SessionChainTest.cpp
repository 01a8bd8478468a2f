#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "framework/analytics/ApplicationSessionEventProvider.h"
#include "framework/analytics/CalendarDaysVisitedProvider.h"
#include "framework/analytics/DebugAdsManager.h"
#include "framework/analytics/EventDistributionProvider.h"
#include "framework/analytics/JsonLinesAnalyticsListener.h"
#include "framework/analytics/SessionDataProvider.h"
#include "framework/analytics/TotalPlayedSessionCountProvider.h"
#include "tests/framework/analytics/AnalyticsTestRig.h"

using namespace analytics_test;
using namespace std::chrono_literals;

namespace {

class SessionChainTest : public AnalyticsRigTest {};

TEST_F(SessionChainTest, FirstRunIsReportedOnceAndTheNextRunReportsThePreviousSession) {
    Launch();
    Step(3);
    EXPECT_EQ(g_capture.Names(), std::vector<std::string>{"FirstRun"});
    EXPECT_EQ(g_capture.events[0].parameters.GetInt("Cohort"), 0);
    EXPECT_TRUE(rig.sessionCount->IsFirstRun());
    EXPECT_EQ(rig.sessionCount->SessionsPlayed(), 1);
    EXPECT_EQ(rig.daysVisited->DaysVisited(), 1);

    levels->Start(0);
    Step(63);  // a level of just over a second
    levels->Win();
    Step(534);  // ten seconds of play in all
    NextRun();
    Step(3);
    EXPECT_EQ(g_capture.Count("FirstRun"), 0);
    EXPECT_FALSE(rig.sessionCount->IsFirstRun());
    EXPECT_EQ(rig.sessionCount->SessionsPlayed(), 2);
    const CapturedEvent* session = g_capture.Last("Session");
    ASSERT_NE(session, nullptr);
    std::vector<std::string> keys;
    session->parameters.IterateOverInts([&](const std::string& k, const int&) { keys.push_back(k); });
    EXPECT_EQ(keys, (std::vector<std::string>{"Cohort", "CurrentMoney", "TotalInGameTime", "LevelsCompleted",
                                              "SessionDuration"}));
    EXPECT_EQ(session->parameters.GetInt("LevelsCompleted"), 1);
    EXPECT_EQ(session->parameters.GetInt("SessionDuration"), 10);
    EXPECT_EQ(session->parameters.GetFloat("SessionPlaytime"), 1.0f);
    EXPECT_EQ(session->parameters.GetInt("TotalInGameTime"), 10);
    // The summary was reported: nothing is left to report again.
    EXPECT_EQ(rig.sessionData->StoredSessionDataJson(), "");

    // The previous session's last moments.
    const CapturedEvent* exit = g_capture.Last("XED");
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->parameters.GetString("Last"), "LvlCpl");
    EXPECT_EQ(exit->parameters.GetString("PreLast"), "LvlSrt");
    EXPECT_EQ(exit->parameters.GetString("PrePreLast"), "None");
    EXPECT_EQ(exit->parameters.GetString("Concat3"), "None,LvlSrt,LvlCpl");
}

TEST_F(SessionChainTest, FirstRunAndSessionReachTheJsonLinesFile) {
    Launch();
    Step(3);
    NextRun();
    Step(3);
    auto lines = LogLines();
    EXPECT_EQ(LinesContaining(lines, R"("kind":"event","callback":"OnFirstRun","name":"FirstRun")"), 1);
    EXPECT_EQ(LinesContaining(lines, R"("name":"Session")"), 1);
    EXPECT_EQ(LinesContaining(lines, R"("kind":"user_property","key":"UniqueDays","type":"int","value":1)"),
              0);
    for (const std::string& line : lines) {
        auto json = nlohmann::json::parse(line, nullptr, false);
        ASSERT_FALSE(json.is_discarded()) << line;
        EXPECT_TRUE(json.contains("time") && json.contains("kind")) << line;
    }
}

// The player's properties are written without building JSON objects; each line must be the very
// bytes the JSON writer gives, whatever the key and value hold (quotes, control characters,
// non-ASCII text, broken UTF-8).
TEST_F(SessionChainTest, PropertyLinesAreTheJsonWritersBytesForEveryKindOfText) {
    using Json = nlohmann::ordered_json;
    Launch();
    Step(3);
    auto* listener = engine::FindObjectOfType<KelvoGames::Analytics::JsonLinesAnalyticsListener>();
    ASSERT_NE(listener, nullptr);
    const std::vector<std::string> texts = {"UniqueDays", "", "say \"hi\" \\o/", "tab\there", "new\nline", "\x01",
                                            "caf\xc3\xa9", "bad \xff byte", "~del\x7f"};
    std::vector<std::pair<const char*, Json>> expected;  // type, value: in the order written
    std::vector<std::string> keys;
    for (const std::string& text : texts) {
        listener->OnUserDataIntUpdated(text, -42);
        listener->OnUserDataBoolUpdated(text, true);
        listener->OnUserDataStringUpdated("Key", text);
        listener->OnUserDataStringUpdated(text, text);
        expected.insert(expected.end(), {{"int", -42}, {"bool", true}, {"string", text}, {"string", text}});
        keys.insert(keys.end(), {text, text, "Key", text});
    }
    const std::vector<std::string> all = LogLines();
    ASSERT_GE(all.size(), expected.size());
    const std::vector<std::string> lines(all.end() - long(expected.size()), all.end());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Json parsed = Json::parse(lines[i], nullptr, false);
        ASSERT_FALSE(parsed.is_discarded()) << lines[i];
        Json record = Json::object();
        record["time"] = parsed.value("time", "");
        record["kind"] = "user_property";
        record["key"] = keys[i];
        record["type"] = expected[i].first;
        record["value"] = expected[i].second;
        EXPECT_EQ(lines[i], record.dump(-1, ' ', false, Json::error_handler_t::replace)) << "line " << i;
        EXPECT_EQ(record["time"].get<std::string>().size(), 24u) << lines[i];
    }
}

// A run that ended in the middle of writing (power loss, a full disk) leaves half a record.
TEST_F(SessionChainTest, TornLastLineOfTheJsonLinesFileKeepsToItself) {
    const std::string torn = R"({"time":"2026-01-01T12:00:00.000Z","kind":"ev)";
    {
        std::ofstream out(folder / "analytics.jsonl", std::ios::binary);
        out << R"({"time":"2026-01-01T11:59:00.000Z","kind":"sdk"})" << '\n' << torn;
    }
    Launch();
    Step(3);
    auto lines = LogLines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[1], torn);
    EXPECT_EQ(LinesContaining(lines, R"("kind":"event","callback":"OnFirstRun","name":"FirstRun")"), 1);
    for (std::size_t i = 2; i < lines.size(); ++i)
        EXPECT_FALSE(nlohmann::json::parse(lines[i], nullptr, false).is_discarded()) << lines[i];
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "was cut short"));
}

TEST_F(SessionChainTest, ShortPauseResumesTheSummaryAndALongOneReportsIt) {
    Launch();
    Step();
    rig.ads->ShowDebugFS();
    Step(70);
    Background(60);
    Step();
    EXPECT_EQ(g_capture.Count("Session"), 0);
    rig.ads->ShowDebugFS();
    Step(70);
    EXPECT_EQ(rig.sessionData->CurrentSessionData().GetInt("InterstitialCount"), 2);

    Background(200);
    Step();
    ASSERT_EQ(g_capture.Count("Session"), 1);
    EXPECT_EQ(g_capture.Last("Session")->parameters.GetInt("InterstitialCount"), 2);
    EXPECT_EQ(rig.sessionData->StoredSessionDataJson(), "");
}

TEST_F(SessionChainTest, PauseReportedAsPauseAndFocusLossSavesOnce) {
    Launch();
    Step();
    int saves = 0;
    rig.sessionData->SaveEvent() += [&] { ++saves; };
    engine::World::Get().SendApplicationPause(true);
    engine::World::Get().SendApplicationFocus(false);
    EXPECT_EQ(saves, 1);
    EXPECT_NE(rig.sessionData->StoredSessionDataJson(), "");
}

TEST_F(SessionChainTest, DaysVisitedCountsCalendarDaysInUtc) {
    clock().SetUtcNow(*KelvoGames::Analytics::CalendarDaysVisitedProvider::ParseDate("03/10/2026 20:00:00"));
    Launch();
    Step();
    EXPECT_EQ(rig.daysVisited->DaysVisited(), 1);
    struct Case {
        std::chrono::system_clock::duration later;
        int days;
    };
    // Same day; next UTC day under 24 h later; a month later on the same day of the month.
    const Case cases[] = {{2h, 1}, {3h, 2}, {std::chrono::hours(24 * 31), 3}, {1h, 3}};
    for (const Case& c : cases) {
        NextRun(c.later);
        Step();
        EXPECT_EQ(rig.daysVisited->DaysVisited(), c.days);
    }
}

TEST_F(SessionChainTest, DaysVisitedStoresTheVisitMomentAndRecoversFromAnUnreadableOne) {
    clock().SetUtcNow(*KelvoGames::Analytics::CalendarDaysVisitedProvider::ParseDate("12/18/2026 00:45:16"));
    Launch();
    Step();
    EXPECT_EQ(engine::Prefs::GetString("Analytics.CalendarDaysVisited"),
              "_lastRunDateStr!12/18/2026 00:45:16;_daysVisited!1;");

    engine::Prefs::SetString("Analytics.CalendarDaysVisited", "_lastRunDateStr!18.12.2026;_daysVisited!7;");
    NextRun();
    Step();
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "cannot read the stored date '18.12.2026'"));
    EXPECT_EQ(rig.daysVisited->DaysVisited(), 8);
    NextRun(std::chrono::minutes(5));
    Step();
    EXPECT_EQ(rig.daysVisited->DaysVisited(), 8);
}

TEST_F(SessionChainTest, SessionSummaryKeysFollowTheCommonOnesAndWinOverThem) {
    engine::Prefs::SetString(
        "Analytics.SessionData",
        R"(_sessionDataJson!{"_ints":{"_keys":["TotalInGameTime","LevelsCompleted"],"_values":[999,3]}};)");
    Launch();
    Step();
    const CapturedEvent* session = g_capture.Last("Session");
    ASSERT_NE(session, nullptr);
    std::vector<std::pair<std::string, int>> ints;
    session->parameters.IterateOverInts([&](const std::string& k, const int& v) { ints.emplace_back(k, v); });
    EXPECT_EQ(ints,
              (std::vector<std::pair<std::string, int>>{
                  {"Cohort", 0}, {"CurrentMoney", 0}, {"TotalInGameTime", 999}, {"LevelsCompleted", 3}}));
}

TEST_F(SessionChainTest, EntryDistributionGoesOutOnceWhenTheWindowFirstFills) {
    Launch();
    Step();
    levels->Start(0);
    levels->Lose();
    EXPECT_EQ(g_capture.Count("EED"), 0);
    rig.ads->ShowDebugFS();
    ASSERT_EQ(g_capture.Count("EED"), 1);
    const CapturedEvent* entry = g_capture.Last("EED");
    EXPECT_EQ(entry->parameters.GetString("Concat3"), "LvlSrt,LvlFl,Fs");
    EXPECT_EQ(entry->parameters.GetString("Concat2"), "LvlFl,Fs");
    EXPECT_EQ(entry->parameters.GetInt("TotalInGameTime"), 0);
    levels->Start(0);
    EXPECT_EQ(g_capture.Count("EED"), 1);
    EXPECT_EQ(rig.distribution->CurrentDistribution().ConcatLastPlacements(3), "LvlFl,Fs,LvlSrt");

    // Resumed within the threshold: the window goes on, no second entry event.
    Background(30);
    levels->Lose();
    EXPECT_EQ(g_capture.Count("EED"), 1);
    EXPECT_EQ(rig.distribution->CurrentDistribution().ConcatLastPlacements(3), "Fs,LvlSrt,LvlFl");
}

TEST_F(SessionChainTest, UnreadableStoredTextsAreDroppedWithAWarningAndNothingElseIsLost) {
    engine::Prefs::SetString("Analytics.SessionData", "_sessionDataJson!{\"_ints\":{\"_keys\":[\"a\"]");
    engine::Prefs::SetString("Analytics.EventDistribution", "_distributionInfoJson!not json;");
    engine::Prefs::SetString("Analytics.TotalPlayedSessionCount", "_playedSessionsCount!4;");
    Launch();
    Step();
    EXPECT_EQ(g_capture.Count("Session"), 0);
    EXPECT_EQ(g_capture.Count("XED"), 0);
    EXPECT_TRUE(
        log().Contains(engine::LogLevel::Warning, "dropped a stored session summary that does not read"));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "{\"_ints\":{\"_keys\":[\"a\"]"));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "dropped a stored window that does not read"));
    EXPECT_EQ(rig.sessionData->StoredSessionDataJson(), "");
    EXPECT_EQ(rig.sessionCount->SessionsPlayed(), 5);
    EXPECT_EQ(g_capture.Count("FirstRun"), 0);
}

TEST_F(SessionChainTest, SessionThatEndedBeforeAnyMomentStillReportsAnEmptyExitWindow) {
    Launch();
    Step();
    NextRun();
    Step();
    const CapturedEvent* exit = g_capture.Last("XED");
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->parameters.GetString("Last"), "None");
    EXPECT_EQ(exit->parameters.GetString("Concat2"), "None,None");
    EXPECT_EQ(exit->parameters.GetString("Concat3"), "None,None,None");
}

}  // namespace
