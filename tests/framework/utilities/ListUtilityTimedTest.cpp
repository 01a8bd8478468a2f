/*
 * Checks list walks that call back over game time, forwards and backwards. Nothing is visited
 * until frames are stepped, so the tests start a walk, step, and then compare what the lambdas
 * recorded. Those lambdas capture locals by reference, so the locals must outlive the stepping.
 */
#include "framework/utilities/ListUtility.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/HeadlessFixture.h"

using KelvoGames::ListUtility;

namespace {

class ListUtilityTimedTest : public testing_support::HeadlessFixture {
protected:
    // Steps frames of 1/60 s and notes the time of every call.
    void RunFor(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame: 0.1 s gives int(6.5) = 6 frames, and a
        // product just under a whole number does not lose one.
        const int frames = int(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) {
            Step();
            // Updated after the step, so a callback running inside Step() records the previous
            // frame's time; the tolerance of 1.5 frames covers that lag.
            now = engine::Time::time();
        }
    }
    float now = 0;
};

TEST_F(ListUtilityTimedTest, VisitsWithIntervalsAfterTheDelayThenCompletes) {
    std::vector<std::string> items = {"a", "b", "c"};
    std::vector<std::pair<std::string, float>> calls;
    float completedAt = -1;
    ListUtility::IterateWithInterval(
        items, 1.0f, [&](const std::string& item, int index) { calls.push_back({item + std::to_string(index), now}); },
        [&] { completedAt = now; }, 0.5f);
    items[1] = "changed";  // read while building: the walk keeps the old element
    items.push_back("late");
    RunFor(3);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].first, "a0");
    EXPECT_EQ(calls[1].first, "b1");
    EXPECT_EQ(calls[2].first, "c2");
    // Frame times are sixtieths; the call comes in the frame that reaches its time.
    EXPECT_NEAR(calls[0].second, 0.5f, 1.5f / 60);
    EXPECT_NEAR(calls[1].second, 1.5f, 1.5f / 60);
    EXPECT_NEAR(calls[2].second, 2.5f, 1.5f / 60);
    // Completion comes with the last visit, with no further interval after it: 0.5 + 2 × 1.0 =
    // 2.5.
    EXPECT_NEAR(completedAt, 2.5f, 1.5f / 60);
}

TEST_F(ListUtilityTimedTest, BackwardsWalkAndAnElementOnlyCallback) {
    std::vector<int> items = {1, 2, 3};
    std::vector<int> seen;
    ListUtility::IterateWithIntervalBack(items, 0.25f, [&](int item) { seen.push_back(item); });
    // Six frames fall short of the 0.25 s interval, so the first visit needs no wait.
    RunFor(0.1);
    EXPECT_EQ(seen, (std::vector<int>{3}));
    RunFor(1);
    EXPECT_EQ(seen, (std::vector<int>{3, 2, 1}));
}

TEST_F(ListUtilityTimedTest, NoIntervalAndNoDelayVisitsEverythingInTheFirstUpdate) {
    std::vector<int> items = {1, 2, 3, 4};
    std::vector<int> seen;
    bool completed = false;
    ListUtility::IterateWithInterval(items, 0, [&](int item, int) { seen.push_back(item); },
                                            [&] { completed = true; });
    EXPECT_TRUE(seen.empty());
    Step();
    EXPECT_EQ(seen, items);
    EXPECT_TRUE(completed);
}

TEST_F(ListUtilityTimedTest, EmptyListOnlyCompletesAndAMissingCallbackIsSkipped) {
    std::vector<int> none;
    int completions = 0;
    // With nothing to visit, the walk completes in the first step despite its 1 s interval.
    ListUtility::IterateWithInterval(none, 1, [](int) { FAIL(); }, [&] { ++completions; });
    std::vector<int> some = {1, 2};
    ListUtility::IterateWithInterval(some, 0, std::function<void(int)>(), [&] { ++completions; });
    Step();
    EXPECT_EQ(completions, 2);
}

TEST_F(ListUtilityTimedTest, IntervalRunsOnScaledTime) {
    std::vector<int> items = {1, 2};
    std::vector<int> seen;
    engine::Time::SetTimeScale(0.5f);
    ListUtility::IterateWithInterval(items, 0.5f, [&](int item) { seen.push_back(item); });
    Step(45);  // 0.75 s of real time, 0.375 s of game time
    EXPECT_EQ(seen, (std::vector<int>{1}));
    // 65 frames in total make about 0.54 s of game time, just past the interval of 0.5.
    Step(20);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

}  // namespace
