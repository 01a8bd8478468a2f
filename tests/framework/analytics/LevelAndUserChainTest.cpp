/*
 * Runs the assembled analytics chain and follows level and user data from a hand-raised level
 * event to the capturing listener, the user properties and the JSON lines log. Launch builds the
 * chain and a first Step lets it start before events are raised. Captured events and properties
 * collect in the shared g_capture, so a test that checks several stages clears it in between.
 * Default steps are 1/60 s; the timing test uses a longer frame of its own.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/packages/VossaSdk.h"
#include "framework/analytics/DebugAdsManager.h"
#include "framework/analytics/GenericAnalyticsDispatcher.h"
#include "framework/analytics/InLevelTimeProvider.h"
#include "framework/analytics/LevelWinInfoProvider.h"
#include "framework/analytics/TotalPlayedSessionCountProvider.h"
#include "framework/analytics/UserDataProvider.h"
#include "tests/framework/analytics/AnalyticsTestRig.h"

using namespace analytics_test;
using KelvoGames::Analytics::GenericAnalyticsDispatcher;

namespace {

class LevelAndUserChainTest : public AnalyticsRigTest {};

TEST_F(LevelAndUserChainTest, LevelEventsCarryOneBasedLevelAndDurationAndReachThePublisher) {
    Launch();
    Step();
    levels->Start(0);
    Step(150);  // 2.5 s in the level
    levels->Lose();
    // Shows up in the restart count further down but adds no entry to the captured level events.
    levels->restart.Raise(0);
    levels->Start(0);
    Step(61);
    levels->Win();

    std::vector<std::string> level;
    // A non-negative level index picks out the level events and leaves others, such as the
    // first-run event, aside.
    for (auto& e : g_capture.events)
        if (e.levelIndex >= 0) level.push_back(e.callback + " " + e.name);
    EXPECT_EQ(level, (std::vector<std::string>{"OnLevelStart Level_Start", "OnLevelFailed Level_Fail",
                                               "OnLevelStart Level_Start", "OnLevelComplete Level_Compete"}));
    const CapturedEvent* start = g_capture.Last("Level_Start");
    EXPECT_EQ(start->parameters.GetInt("CurrentLevel"), 1);
    std::vector<std::string> keys;
    // Iteration order is part of the check: the common keys come first, then the ones this event
    // adds.
    g_capture.Last("Level_Fail")->parameters.IterateOverInts([&](const std::string& k, const int&) {
        keys.push_back(k);
    });
    EXPECT_EQ(keys, (std::vector<std::string>{"Cohort", "CurrentMoney", "TotalInGameTime", "Duration",
                                              "CurrentLevel"}));
    // Durations are cut to whole seconds: 150 frames are 2.5 s and give 2, 61 frames are about
    // 1.02 s and give 1. The second value also shows that the count restarts with the level.
    EXPECT_EQ(g_capture.Last("Level_Fail")->parameters.GetInt("Duration"), 2);
    EXPECT_EQ(g_capture.Last("Level_Compete")->parameters.GetInt("Duration"), 1);

    EXPECT_EQ(rig.levelWins->LevelStartCount(), 2);
    EXPECT_EQ(rig.levelWins->LevelLoseCount(), 1);
    EXPECT_EQ(rig.levelWins->LevelRestartCount(), 1);
    EXPECT_EQ(rig.levelWins->LevelWinCount(), 1);

    auto lines = LogLines();
    // The same moment is logged once as the SDK call and once as the analytics event, so the two
    // kinds are counted by separate patterns. Two starts give two SDK lines.
    EXPECT_EQ(LinesContaining(lines, R"("kind":"sdk","sdk":"Vossa","name":"level_started","level":1)"), 2);
    EXPECT_EQ(LinesContaining(lines, R"("name":"level_failed","level":1)"), 1);
    EXPECT_EQ(LinesContaining(lines, R"("name":"level_completed","level":1)"), 1);
    EXPECT_EQ(LinesContaining(lines, R"("callback":"OnLevelComplete","name":"Level_Compete")"), 1);
}

TEST_F(LevelAndUserChainTest, LongFrameAddsAtMostATenthOfASecondToLevelTime) {
    Launch();
    Step();
    levels->Start(2);
    // One frame of 2 s counts as 0.1 s, so the whole-second duration stays 0 while the stored
    // total keeps the fraction.
    Step(1, 2.0);
    levels->Win();
    EXPECT_EQ(rig.inLevelTime->CurrentLevelDuration(), 0);
    EXPECT_EQ(engine::Prefs::GetString("Analytics.InLevelTime"), "_totalInLevelTime!0.1000000;");
}

TEST_F(LevelAndUserChainTest, LevelTimeKeepsCountingAfterHundredsOfHoursAndIsStoredAsBefore) {
    // 600,000 s (167 h) of level time: a float total there moves in steps of 1/16 s, so it would
    // drop every 1/60 s frame.
    engine::Prefs::SetString("Analytics.InLevelTime", "_totalInLevelTime!600000.0000000;");
    Launch();
    Step();
    levels->Start(0);
    // 120 frames are 2 s, so the stored 600000 must become 600002 exactly.
    Step(120);
    levels->Win();
    EXPECT_EQ(rig.inLevelTime->TotalInLevelTime(), 600002);
    EXPECT_EQ(rig.inLevelTime->CurrentLevelDuration(), 2);
    EXPECT_EQ(engine::Prefs::GetString("Analytics.InLevelTime"), "_totalInLevelTime!600002.0000000;");
}

TEST_F(LevelAndUserChainTest, StoredLevelTimeOutsideWholeIntSecondsIsReportedAndKeptInRange) {
    const struct {
        const char* stored;
        // 3000000000 is above the int maximum of 2147483647 and is held at that maximum; a value
        // that is no number, or is negative, becomes 0.
        int reported;
    } cases[] = {{"3000000000", INT_MAX}, {"NaN", 0}, {"-5", 0}};
    for (const auto& c : cases) {
        // Must be written before Launch, so that the chain finds it when it loads its records.
        engine::Prefs::SetString("Analytics.InLevelTime", std::string("_totalInLevelTime!") + c.stored + ";");
        Launch();
        Step();
        EXPECT_EQ(rig.inLevelTime->TotalInLevelTime(), c.reported) << c.stored;
        EXPECT_TRUE(log().Contains(engine::LogLevel::Warning,
                                   "record 'Analytics.InLevelTime', field '_totalInLevelTime' holds"))
            << c.stored;
        // Ends this run and clears the frame loop, so the next case launches from scratch against
        // its own stored value.
        engine::World::Get().SendApplicationQuit();
        engine::FrameLoop::ResetAll();
    }
}

TEST_F(LevelAndUserChainTest, UserPropertiesWaitOutTheCooldownAndGoOutWithTheRepeatStep) {
    const double frame = 0.25;  // exact in binary, so the times below are exact
    Launch();
    Step(8, frame);  // 2 s: within the first 2 s nothing goes out
    EXPECT_TRUE(g_capture.properties.empty());
    Step(6, frame);  // the first repeat step (3 s of timer time, at 3.5 s) sends what was collected at start
    EXPECT_EQ(g_capture.PropertyKeys(),
              (std::vector<std::string>{"TotalSessionCount", "Cohort", "UniqueDays", "TotalInGameTime"}));
    g_capture.Clear();

    Step(4, frame);  // 4.5 s: the last dispatch is 1 s old
    levels->currentLevelIndex = 0;
    // Raises level-up with 1, then the later win raises it with 2. Both are held back by the
    // cool-down, and the newer one replaces the older: the published value is 3, the one-based
    // form of 2.
    levels->Win();
    EXPECT_TRUE(g_capture.properties.empty());
    Step(4, frame);  // 5.5 s: exactly 2.0 s after the last dispatch is still refused
    levels->currentLevelIndex = 1;
    levels->Win();
    EXPECT_TRUE(g_capture.properties.empty());
    // Three seconds after the previous repeat step at 3.5 s.
    Step(4, frame);  // the repeat step at 6.5 s publishes the newest values
    EXPECT_EQ(g_capture.PropertyKeys(),
              (std::vector<std::string>{"CurrentLevel", "TotalInLevelTime", "TotalInGameTime"}));
    EXPECT_EQ(g_capture.properties[0].value, "3");

    g_capture.Clear();
    rig.ads->ShowDebugRV_WithoutReward();  // within the cool-down; its closing publishes nothing
    // Twelve frames are 3 s, which reaches the next repeat step at 9.5 s and passes the advert's
    // closing on the way.
    Step(12, frame);
    EXPECT_EQ(g_capture.PropertyKeys(), (std::vector<std::string>{"RVImpression", "TotalInGameTime"}));
    g_capture.Clear();
    // Six seconds cover two more repeat steps, both with nothing collected.
    Step(24, frame);
    EXPECT_TRUE(g_capture.properties.empty());  // an empty bag is not re-sent
    levels->Win();                              // the last dispatch is long past: out at once
    EXPECT_EQ(g_capture.PropertyKeys(),
              (std::vector<std::string>{"CurrentLevel", "TotalInLevelTime", "TotalInGameTime"}));
}

TEST_F(LevelAndUserChainTest, FirstRunGoesOutOnceEvenIfRaisedAgain) {
    Launch();
    Step();
    // The event was already raised once at launch, so the count of 1 covers the original and this
    // repeat together.
    rig.sessionCount->FirstRunEvent.Raise();
    EXPECT_EQ(g_capture.Count("FirstRun"), 1);
}

TEST_F(LevelAndUserChainTest, CustomEventsGoToTheFirstGenericDispatcherOnly) {
    Launch();
    Step();
    // A second dispatcher with a listener of its own removes itself.
    auto& extra = engine::GameObject::Create("ExtraDispatcher");
    extra.AddComponent<GenericAnalyticsDispatcher>();
    extra.AddComponent<CapturingListener>();
    // Gives the second dispatcher a frame in which to remove itself before the events are sent.
    Step();
    auto bag = std::make_shared<KelvoGames::Analytics::AnalyticsParameters>();
    bag->SetString("where", "shop");
    GenericAnalyticsDispatcher::CustomEventWithDefaultParams("Opened", bag);
    GenericAnalyticsDispatcher::CustomEvent("Plain");
    // The common parameters are added to the caller's own bag. The presence check shows that the 0
    // is a stored value.
    EXPECT_EQ(bag->GetInt("Cohort"), 0);
    EXPECT_TRUE(bag->ToObjectDictionary().Contains("Cohort"));
    // Two listeners exist at this point, so a count of 1 shows that the event was delivered once.
    EXPECT_EQ(g_capture.Count("Opened"), 1);
    EXPECT_EQ(g_capture.Last("Opened")->parameters.GetString("where"), "shop");
    // CustomEvent without the default parameters must not pick up the common keys.
    EXPECT_TRUE(g_capture.Last("Plain")->parameters.IsEmpty());
    EXPECT_EQ(extra.GetComponent<GenericAnalyticsDispatcher>(), nullptr);
}

}  // namespace
