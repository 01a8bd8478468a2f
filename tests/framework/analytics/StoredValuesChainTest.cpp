// Stored analytics values that an earlier version, a fault or a hand edit left out of range, odd
// texts, and listeners that misbehave: nothing the player has is lost and nothing overflows.

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

#include "framework/analytics/AdUsageAnalyticsProvider.h"
#include "framework/analytics/CalendarDaysVisitedProvider.h"
#include "framework/analytics/DebugAdsManager.h"
#include "framework/analytics/EventDistributionProvider.h"
#include "framework/analytics/IAPUsageAnalyticsProvider.h"
#include "framework/analytics/InGameTimeProvider.h"
#include "framework/analytics/LevelWinInfoProvider.h"
#include "framework/analytics/TotalPlayedSessionCountProvider.h"
#include "framework/analytics/UserDataProvider.h"
#include "tests/framework/analytics/AnalyticsTestRig.h"

using namespace analytics_test;

namespace {

// Each test here writes text records into the store, launches the analytics objects on top of them
// and checks both the corrected values and the warnings logged on the way.
class StoredValuesChainTest : public AnalyticsRigTest {
protected:
    // Quits (which saves what the providers hold), edits the store, then starts again.
    void RelaunchWith(const std::string& key, const std::string& record) {
        // The quit has to come before the edit: its save would otherwise overwrite the record
        // under test.
        engine::World::Get().SendApplicationQuit();
        engine::FrameLoop::ResetAll();
        engine::Prefs::SetString(key, record);
        // Events of the earlier run are dropped, so a later lookup of the last event can only find
        // one sent by the new run.
        g_capture.Clear();
        Launch();
        Step();
    }
};

TEST_F(StoredValuesChainTest, CountersAtTheTopOfTheRangeStayThereInsteadOfOverflowing) {
    // A record is a run of "field!value;" pairs. These counts already stand at INT_MAX, so the one
    // that a launch adds would overflow unless the provider stops at the top.
    engine::Prefs::SetString("Analytics.TotalPlayedSessionCount", "_playedSessionsCount!2147483647;");
    engine::Prefs::SetString("Analytics.CalendarDaysVisited",
                             "_lastRunDateStr!01/01/2020 00:00:00;_daysVisited!2147483647;");
    // This record mixes one full counter, one negative and two ordinary values, which shows that a
    // bad field is corrected by itself and does not spoil its neighbours.
    engine::Prefs::SetString(
        "Analytics.LevelWinInfo",
        "_levelStartCount!2147483647;_levelWinCount!-5;_levelLoseCount!3;_levelRestartCount!0;");
    engine::Prefs::SetString("Analytics.AdUsage", "_totalFSImpression!-1;_totalRVImpression!2147483647;");
    engine::Prefs::SetString("Analytics.IAPUsage", "_totalIAPSpent!NaN;");
    Launch();
    Step();
    EXPECT_EQ(rig.adUsage->TotalFSImpression(), 0);
    EXPECT_EQ(rig.iapUsage->TotalIAPSpent(), 0);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "field '_totalIAPSpent' holds nan"));
    // One more rewarded impression on a counter at 2147483647 must leave it there, not wrap it to
    // a negative number.
    rig.ads->ShowDebugRV_WithoutReward();
    EXPECT_EQ(rig.adUsage->TotalRVImpression(), INT_MAX);
    EXPECT_EQ(rig.sessionCount->SessionsPlayed(), INT_MAX);
    // A full counter must not be mistaken for a fresh install.
    EXPECT_FALSE(rig.sessionCount->IsFirstRun());
    // The stored last run in 2020 is another day than today, so this launch tries to count a day
    // and meets the limit.
    EXPECT_EQ(rig.daysVisited->DaysVisited(), INT_MAX);
    EXPECT_EQ(rig.levelWins->LevelWinCount(), 0);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning,
                               "SERIALIZATION: record 'Analytics.LevelWinInfo', field "
                               "'_levelWinCount' holds -5, outside 0 to 2147483647; "
                               "using 0"));
    // The win count continues from the corrected 0, so one win gives 1; had the stored -5 been
    // kept, it would read -4. The start count has no room left and stays put.
    levels->Start(0);
    levels->Win();
    EXPECT_EQ(rig.levelWins->LevelStartCount(), INT_MAX);
    EXPECT_EQ(rig.levelWins->LevelWinCount(), 1);
}

// Play time is stored as a floating-point text but reported as whole int seconds. Values above the
// range become INT_MAX, such as 3000000000, while negative ones and NaN become 0.
TEST_F(StoredValuesChainTest, StoredPlayTimeOutsideWholeIntSecondsIsReportedAndKeptInRange) {
    const struct {
        const char* stored;
        int reported;
        const char* warning;
    } cases[] = {
        {"NaN", 0, "holds nan, outside 0 to 2147483647; using 0"},
        {"1E+300", INT_MAX, "holds 1e+300, outside 0 to 2147483647; using 2147483647"},
        {"3000000000", INT_MAX, "holds 3000000000, outside 0 to 2147483647; using 2147483647"},
        {"-1000000000000", 0, "holds -1000000000000, outside 0 to 2147483647; using 0"},
        {"-Infinity", 0, "holds -inf, outside 0 to 2147483647; using 0"},
    };
    for (const auto& c : cases) {
        // The first relaunch checks what is read from the record and the warning it causes. The
        // stored text is the input here, so the record must be written after the old run has quit.
        RelaunchWith("Analytics.InGameTime", std::string("_totalInGameTime!") + c.stored + ";");
        EXPECT_EQ(rig.inGameTime->TotalInGameTime(), c.reported) << c.stored;
        EXPECT_TRUE(log().Contains(
            engine::LogLevel::Warning,
            std::string("record 'Analytics.InGameTime', field '_totalInGameTime' ") + c.warning))
            << c.stored;
        // The next start reports the summary stored at this quit, with the common parameters.
        RelaunchWith("Analytics.InGameTime", std::string("_totalInGameTime!") + c.stored + ";");
        const CapturedEvent* session = g_capture.Last("Session");
        // The assertion leaves the test at once, which keeps the next line from reading through a
        // null pointer.
        ASSERT_NE(session, nullptr) << c.stored;
        EXPECT_EQ(session->parameters.GetInt("TotalInGameTime"), c.reported) << c.stored;
    }
}

TEST_F(StoredValuesChainTest, StoredDatesBeyondWhatTheClockHoldsCountANewDay) {
    // One date lies beyond each end of the clock's range. Either one still counts as a different
    // day from today, so 4 visited days become 5, and the warning quotes the stored text.
    for (const char* stored : {"12/31/9999 23:59:59", "01/01/0001 00:00:00"}) {
        RelaunchWith("Analytics.CalendarDaysVisited",
                     std::string("_lastRunDateStr!") + stored + ";_daysVisited!4;");
        EXPECT_EQ(rig.daysVisited->DaysVisited(), 5) << stored;
        EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, std::string("stored date '") + stored +
                                                                  "' is outside 01/01/1970 00:00:00"))
            << stored;
    }
    bool outOfRange = false;
    auto latest =
        KelvoGames::Analytics::CalendarDaysVisitedProvider::ParseDate("12/31/9999 23:59:59", outOfRange);
    // An out-of-range date still yields a value: the flag reports the problem, and the result is
    // the nearest end, here the last second of 2261.
    ASSERT_TRUE(latest);
    EXPECT_TRUE(outOfRange);
    EXPECT_EQ(KelvoGames::Analytics::CalendarDaysVisitedProvider::FormatDate(*latest), "12/31/2261 23:59:59");
    // The flag is still true from the call above, so reading false afterwards proves that
    // ParseDate also clears it for a date in range.
    KelvoGames::Analytics::CalendarDaysVisitedProvider::ParseDate("12/18/2026 00:45:16", outOfRange);
    EXPECT_FALSE(outOfRange);
}

TEST_F(StoredValuesChainTest, InvalidUtf8InAPlacementIsStoredReplacedAndReportedNextRun) {
    Launch();
    Step();
    // The byte FF can never occur in valid UTF-8, so the placement name cannot be stored as it is.
    rig.distribution->AddPlacement("Shop\xFF");
    // The relaunch saves the placement and reads it back; neither step may throw on the bad byte.
    EXPECT_NO_THROW(NextRun());
    Step();
    const CapturedEvent* exit = g_capture.Last("XED");
    ASSERT_NE(exit, nullptr);
    // EF BF BD is the UTF-8 form of U+FFFD, the replacement character: the bad byte is exchanged
    // and the text before it survives.
    EXPECT_EQ(exit->parameters.GetString("Last"), "Shop\xEF\xBF\xBD");
}

// A listener whose first-run handler fails, as a broken analytics service might.
class ThrowingFirstRunListener : public engine::Behaviour, public ISessionAnalyticsListener {
    ENGINE_COMPONENT(ThrowingFirstRunListener)
    void OnFirstRun(const AnalyticsEventData&) override { throw std::runtime_error("service down"); }
    void OnSessionDataUpdated(const AnalyticsEventData&) override {}
    void OnEntryEventHandler(const AnalyticsEventData&) override {}
    void OnExitEventHandler(const AnalyticsEventData&) override {}
};

TEST_F(StoredValuesChainTest, FirstRunListenerThatThrowsStillLeavesTheLaunchCounted) {
    // The scene is built by hand here because the throwing listener has to be in place before the
    // analytics objects are built.
    EXPECT_THROW(LoadScene("analytics",
                           [this](engine::Scene&) {
                               levels =
                                   &engine::GameObject::Create("GameManager").AddComponent<FakeLevelSource>();
                               content::AnalyticsSetup setup;
                               setup.analyticsLogFolder = folder;
                               setup.addListeners = [](engine::GameObject& listeners) {
                                   listeners.AddComponent<ThrowingFirstRunListener>();
                               };
                               rig = content::BuildAnalyticsObjects(setup);
                           }),
                 std::runtime_error);
    // The count is already in the store although the listener threw, so the failure cannot make
    // the next start look like a first run again.
    EXPECT_EQ(engine::Prefs::GetString("Analytics.TotalPlayedSessionCount"), "_playedSessionsCount!1;");
    NextRun();
    Step();
    EXPECT_EQ(g_capture.Count("FirstRun"), 0);
    // The interrupted launch counts as session 1, which makes this one 2.
    EXPECT_EQ(rig.sessionCount->SessionsPlayed(), 2);
}

TEST_F(StoredValuesChainTest, UserPropertyWrittenDuringADispatchGoesOutWithTheNextOne) {
    Launch();
    bool written = false;
    // The handler runs in the middle of a dispatch and adds a property from there. The flag limits
    // it to one write, so the second dispatch does not add the property again.
    rig.userData->UserDataIntUpdatedEvent.Subscribe([&](const std::string& key, int) {
        if (key != "TotalInGameTime" || written) return;
        written = true;
        KelvoGames::Analytics::UserDataProvider::AddUserData("Extra", 7);
    });
    Step(14, 0.25);  // the first repeat step, at 3.5 s, publishes what was collected at start
    ASSERT_TRUE(written);
    // The new value is neither lost when the dispatch ends nor sent with it; it waits among the
    // pending ones.
    EXPECT_EQ(rig.userData->PendingUserData().GetInt("Extra"), 7);
    // Without this, the keys sent by the first dispatch would mix with those of the second.
    g_capture.Clear();
    Step(12, 0.25);  // the next repeat step, 3 s later
    EXPECT_EQ(g_capture.PropertyKeys(), (std::vector<std::string>{"Extra", "TotalInGameTime"}));
}

}  // namespace
