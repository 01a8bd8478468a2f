/*
 * Plays whole app runs by hand and compares the captured analytics events, the stored texts and
 * the JSON lines log with fixed expectations. Launch starts the first run, Step moves frames on,
 * and NextRun starts another run over the same stored data, so what one run saved is what the next
 * one reports. Tests that need a given past write Prefs or the log file before the launch that
 * should find it. Two tests call the log listener directly instead and compare its lines byte by
 * byte with nlohmann's writer.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/packages/VossaSdk.h"
#include "framework/analytics/AnalyticsJson.h"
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

// Json is the ordered variant, so keys come out in the order they were inserted. Plain
// nlohmann::json sorts its keys, and a byte comparison with lines that begin with "time" would
// then fail.
class SessionChainTest : public AnalyticsRigTest {
protected:
    using Json = nlohmann::ordered_json;
    // The log's last lines against `expected` (in order, each record's "time" taken from its line):
    // each must be the very bytes the JSON writer gives.
    void ExpectLastLinesAreTheWritersBytes(std::vector<Json> expected) const {
        // The log also holds lines from the launch, so the comparison counts back from the end.
        // Nothing else may write to the log between a test's first expected line and this check,
        // or the pairs shift.
        const std::vector<std::string> all = LogLines();
        ASSERT_GE(all.size(), expected.size());
        const std::vector<std::string> lines(all.end() - long(expected.size()), all.end());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // With exceptions off, a line that is not JSON gives a discarded value, and the
            // assertion can print the line instead of the test ending in a throw.
            const Json parsed = Json::parse(lines[i], nullptr, false);
            ASSERT_FALSE(parsed.is_discarded()) << lines[i];
            // Assigning to a key that exists keeps its place in an ordered object, so callers must
            // insert "time" first with an empty value. A line without a time yields "" here and
            // then fails the length check.
            expected[i]["time"] = parsed.value("time", "");
            // Indent -1 gives one compact line, false leaves non-ASCII text as UTF-8, and replace
            // turns a broken byte such as \xff into U+FFFD where the default handler would throw.
            EXPECT_EQ(lines[i], expected[i].dump(-1, ' ', false, Json::error_handler_t::replace)) << "line " << i;
            // 24 characters is the length of a time such as 2026-01-01T12:00:00.000Z, milliseconds
            // included.
            EXPECT_EQ(expected[i]["time"].get<std::string>().size(), 24u) << lines[i];
        }
    }
};

TEST_F(SessionChainTest, FirstRunIsReportedOnceAndTheNextRunReportsThePreviousSession) {
    Launch();
    Step(3);
    // The whole list is compared, so this also shows that neither Session nor XED goes out on a
    // first launch, when no earlier run has left anything to report.
    EXPECT_EQ(g_capture.Names(), std::vector<std::string>{"FirstRun"});
    EXPECT_EQ(g_capture.events[0].parameters.GetInt("Cohort"), 0);
    EXPECT_TRUE(rig.sessionCount->IsFirstRun());
    EXPECT_EQ(rig.sessionCount->SessionsPlayed(), 1);
    EXPECT_EQ(rig.daysVisited->DaysVisited(), 1);

    levels->Start(0);
    Step(63);  // a level of just over a second
    levels->Win();
    // 3 + 63 + 534 = 600 frames, which at 60 a second are the 10 seconds expected below for
    // SessionDuration and TotalInGameTime. A change to one step count must be balanced in another.
    Step(534);  // ten seconds of play in all
    NextRun();
    Step(3);
    // The first run did send FirstRun, so a count of 0 shows both that the capture starts afresh
    // with NextRun and that the second run sent none.
    EXPECT_EQ(g_capture.Count("FirstRun"), 0);
    EXPECT_FALSE(rig.sessionCount->IsFirstRun());
    EXPECT_EQ(rig.sessionCount->SessionsPlayed(), 2);
    const CapturedEvent* session = g_capture.Last("Session");
    ASSERT_NE(session, nullptr);
    std::vector<std::string> keys;
    session->parameters.IterateOverInts([&](const std::string& k, const int&) { keys.push_back(k); });
    // The order counts: the keys common to events come first, then those of the session summary.
    // An int added to either group changes this list.
    EXPECT_EQ(keys, (std::vector<std::string>{"Cohort", "CurrentMoney", "TotalInGameTime", "LevelsCompleted",
                                              "SessionDuration"}));
    EXPECT_EQ(session->parameters.GetInt("LevelsCompleted"), 1);
    EXPECT_EQ(session->parameters.GetInt("SessionDuration"), 10);
    // Playtime covers the level alone, 63 frames or just over a second, while SessionDuration also
    // counts the time spent outside levels.
    EXPECT_EQ(session->parameters.GetFloat("SessionPlaytime"), 1.0f);
    EXPECT_EQ(session->parameters.GetInt("TotalInGameTime"), 10);
    // The summary was reported: nothing is left to report again.
    EXPECT_EQ(rig.sessionData->StoredSessionDataJson(), "");

    // The previous session's last moments.
    const CapturedEvent* exit = g_capture.Last("XED");
    ASSERT_NE(exit, nullptr);
    // The window holds three moments, and Concat3 lists them oldest first. Win raises the level-up
    // event before the completed one, yet only the completion takes a slot, so two moments leave
    // the oldest slot at "None".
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
    // The match includes the value 1, so this rules out exactly that line: the single visited day
    // is not logged as an int property.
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
    Launch();
    Step(3);
    auto* listener = engine::FindObjectOfType<KelvoGames::Analytics::JsonLinesAnalyticsListener>();
    ASSERT_NE(listener, nullptr);
    const std::vector<std::string> texts = {"UniqueDays", "", "say \"hi\" \\o/", "tab\there", "new\nline", "\x01",
                                            "caf\xc3\xa9", "bad \xff byte", "~del\x7f"};
    std::vector<Json> expected;
    auto expect = [&expected](const std::string& key, const char* type, Json value) {
        // The insertion order here is the key order demanded of the log line. "time" goes in first
        // and empty, to be filled from the line itself when the two are compared.
        Json record = Json::object();
        record["time"] = "";
        record["kind"] = "user_property";
        record["key"] = key;
        record["type"] = type;
        record["value"] = std::move(value);
        expected.push_back(std::move(record));
    };
    for (const std::string& text : texts) {
        // Each text gives six lines, 9 * 6 = 54 in all, and the expect calls must follow the same
        // order as the listener calls, because line i is compared with record i. The text is used
        // as key and as value since both need escaping.
        listener->OnUserDataIntUpdated(text, -42);
        listener->OnUserDataBoolUpdated(text, true);
        listener->OnUserDataStringUpdated("Key", text);
        listener->OnUserDataStringUpdated(text, text);
        listener->OnUserDataFloatUpdated(text, 0.1f);
        listener->OnUserDataFloatUpdated("Key", -std::numeric_limits<float>::infinity());
        expect(text, "int", -42);
        expect(text, "bool", true);
        expect("Key", "string", text);
        expect(text, "string", text);
        // JSON has no number for infinity, so FromFloat decides what stands in the record. Using
        // it here means the test checks how the line is written, not the conversion itself.
        expect(text, "float", KelvoGames::Analytics::AnalyticsJson::FromFloat(0.1f));
        expect("Key", "float", KelvoGames::Analytics::AnalyticsJson::FromFloat(-std::numeric_limits<float>::infinity()));
    }
    ExpectLastLinesAreTheWritersBytes(std::move(expected));
}

// Event and publisher records are written without building JSON objects too: the same bytes as
// the JSON writer's for every kind of parameter, float and text, with or without a level index.
TEST_F(SessionChainTest, EventLinesAreTheJsonWritersBytesForEveryKindOfParameter) {
    using KelvoGames::Analytics::AnalyticsEventData;
    using KelvoGames::Analytics::AnalyticsParameters;
    Launch();
    Step(3);
    auto* listener = engine::FindObjectOfType<KelvoGames::Analytics::JsonLinesAnalyticsListener>();
    ASSERT_NE(listener, nullptr);
    // Edge values of a float: both zeros, the largest, the smallest normal and the smallest
    // denormal (1e-45f), 2^24 = 16777216, past which not every integer has a float, and three
    // values JSON has no number for.
    const float floats[] = {0.0f, -0.0f, 1.0f, 0.1f, -2.5f, 1e-7f, 123456789.0f, 3.4028235e38f, 1.17549435e-38f,
                            1e-45f, 1e20f, 16777216.0f, std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    const std::vector<std::string> texts = {"Level", "say \"hi\" \\o/", "new\nline", "caf\xc3\xa9", "bad \xff"};
    std::vector<Json> expected;
    auto expect = [&](const char* callback, const AnalyticsEventData& data, int levelIndex) {
        Json ints = Json::object(), fs = Json::object(), bools = Json::object(), strings = Json::object();
        data.parameters->IterateOverInts([&](const std::string& k, const int& v) { ints[k] = v; });
        data.parameters->IterateOverFloats([&](const std::string& k, const float& v) {
            fs[k] = KelvoGames::Analytics::AnalyticsJson::FromFloat(v);
        });
        data.parameters->IterateOverBools([&](const std::string& k, const bool& v) { bools[k] = v; });
        data.parameters->IterateOverStrings([&](const std::string& k, const std::string& v) { strings[k] = v; });
        Json record = Json::object();
        record["time"] = "";
        record["kind"] = "event";
        record["callback"] = callback;
        record["name"] = data.name;
        // nlohmann reads a braced list of pairs that start with a string as an object. All four
        // groups are present even when empty, as {}, which the events without parameters rely on.
        record["parameters"] = {{"ints", ints}, {"floats", fs}, {"bools", bools}, {"strings", strings}};
        // Index 0 is a real level and must give a key, so only a negative index, passed as -1 for
        // OnCustomEvent, leaves it out.
        if (levelIndex >= 0) record["levelIndex"] = levelIndex;
        expected.push_back(record);
    };
    for (const std::string& text : texts) {
        auto parameters = std::make_shared<AnalyticsParameters>();
        for (size_t i = 0; i < std::size(floats); ++i) parameters->SetFloat("f" + std::to_string(i), floats[i]);
        // The same text names an int, a bool and a string without a clash, since each kind has its
        // own group. The smallest int is written as a subtraction because 2147483648 does not fit
        // an int.
        parameters->SetInt(text, -2147483647 - 1);
        parameters->SetInt("Max", 2147483647);
        parameters->SetBool(text, true);
        parameters->SetBool("No", false);
        parameters->SetString(text, text);
        const AnalyticsEventData data(text, parameters);
        listener->OnLevelComplete(7, data);
        expect("OnLevelComplete", data, 7);
        listener->OnCustomEvent(data);
        expect("OnCustomEvent", data, -1);
        const AnalyticsEventData empty(text, std::make_shared<AnalyticsParameters>());
        listener->OnLevelStart(0, empty);
        expect("OnLevelStart", empty, 0);
        // This call goes to the SDK and not to the listener, yet its record is expected in the
        // same log, in turn with the events. That makes four lines per text, 5 * 4 = 20.
        engine::VossaSdk::Api().LevelStarted(3);
        Json sdk = Json::object();
        sdk["time"] = "";
        sdk["kind"] = "sdk";
        sdk["sdk"] = "Vossa";
        sdk["name"] = "level_started";
        sdk["level"] = 3;
        expected.push_back(sdk);
    }
    ExpectLastLinesAreTheWritersBytes(std::move(expected));
}

// A run that ended in the middle of writing (power loss, a full disk) leaves half a record.
TEST_F(SessionChainTest, TornLastLineOfTheJsonLinesFileKeepsToItself) {
    const std::string torn = R"({"time":"2026-01-01T12:00:00.000Z","kind":"ev)";
    {
        // The first record is complete and the second has no line break after it, so whatever is
        // appended next would join it unless the new run starts a line of its own.
        std::ofstream out(folder / "analytics.jsonl", std::ios::binary);
        out << R"({"time":"2026-01-01T11:59:00.000Z","kind":"sdk"})" << '\n' << torn;
    }
    Launch();
    Step(3);
    auto lines = LogLines();
    ASSERT_GE(lines.size(), 3u);
    // Had the new run written straight on, lines[1] would hold the torn text followed by a record.
    // From lines[2] on, each line must parse.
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
    // After 60 away the same summary goes on, so the ads on either side of the pause add up to 2.
    // After 200 it is reported and the stored text is emptied. The test thus places the limit
    // somewhere between the two.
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
    // Leaving the app can arrive as a pause and a focus loss together. The second signal must find
    // the summary already saved and not raise SaveEvent again.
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
        // The delays add up. From 20:00 on March 10, 2 h gives 22:00 the same day, 3 h more gives
        // 01:00 on March 11, 31 days more gives April 11, and 1 h more stays there. The long gap
        // adds one day, not 31, because days with a visit are counted.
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

    // The date is not in the month/day/year form with a time that the provider writes, while the
    // count is readable. The count is kept and the run is taken as a new day, so 7 becomes 8.
    engine::Prefs::SetString("Analytics.CalendarDaysVisited", "_lastRunDateStr!18.12.2026;_daysVisited!7;");
    NextRun();
    Step();
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "cannot read the stored date '18.12.2026'"));
    EXPECT_EQ(rig.daysVisited->DaysVisited(), 8);
    // Staying at 8 shows that the previous run replaced the unreadable date with a good one.
    // Otherwise each launch would add a day.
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
    // TotalInGameTime keeps the third place it has among the common keys but takes the summary's
    // 999, and LevelsCompleted, which is new, goes to the end.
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
    // The third moment after LvlSrt and LvlFl fills the window and sends the event. Lose raises
    // two fail events but adds one moment, or the window would have been full before the ad.
    rig.ads->ShowDebugFS();
    ASSERT_EQ(g_capture.Count("EED"), 1);
    const CapturedEvent* entry = g_capture.Last("EED");
    EXPECT_EQ(entry->parameters.GetString("Concat3"), "LvlSrt,LvlFl,Fs");
    EXPECT_EQ(entry->parameters.GetString("Concat2"), "LvlFl,Fs");
    EXPECT_EQ(entry->parameters.GetInt("TotalInGameTime"), 0);
    levels->Start(0);
    EXPECT_EQ(g_capture.Count("EED"), 1);
    // A fourth moment pushes out the oldest one, and the entry event is not sent again.
    EXPECT_EQ(rig.distribution->CurrentDistribution().ConcatLastPlacements(3), "LvlFl,Fs,LvlSrt");

    // Resumed within the threshold: the window goes on, no second entry event.
    Background(30);
    levels->Lose();
    EXPECT_EQ(g_capture.Count("EED"), 1);
    EXPECT_EQ(rig.distribution->CurrentDistribution().ConcatLastPlacements(3), "Fs,LvlSrt,LvlFl");
}

TEST_F(SessionChainTest, UnreadableStoredTextsAreDroppedWithAWarningAndNothingElseIsLost) {
    // The summary lacks its closing braces and the window is not JSON at all, while the session
    // count is a sound record that must survive next to them.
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
    // The stored 4 was read and raised to 5, and because it was read, this launch does not pass
    // for a first run.
    EXPECT_EQ(rig.sessionCount->SessionsPlayed(), 5);
    EXPECT_EQ(g_capture.Count("FirstRun"), 0);
}

TEST_F(SessionChainTest, SessionThatEndedBeforeAnyMomentStillReportsAnEmptyExitWindow) {
    Launch();
    Step();
    NextRun();
    Step();
    // An empty window is still reported, with "None" in each slot. That differs from a window that
    // cannot be read, for which no XED is sent.
    const CapturedEvent* exit = g_capture.Last("XED");
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->parameters.GetString("Last"), "None");
    EXPECT_EQ(exit->parameters.GetString("Concat2"), "None,None");
    EXPECT_EQ(exit->parameters.GetString("Concat3"), "None,None,None");
}

}  // namespace
