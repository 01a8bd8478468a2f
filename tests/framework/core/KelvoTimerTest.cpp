/*
 * Drives timers frame by frame through a TimerUpdater in a headless scene and checks in which
 * frame each callback fires. A timer registers with the updater when it starts, and each pass of
 * the updater judges it by the time elapsed at the start of the frame. The fixture numbers the
 * frames and records events as "frame:event" texts, so order and timing are compared together.
 * Further tests cover waiting coroutines, pausing and restarting, changes made during a pass, and
 * who keeps a timer alive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/random/Random.h"
#include "framework/core/KelvoTimer.h"
#include "framework/core/TimerUpdater.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;
using KelvoGames::KelvoTimer;
using KelvoGames::TimerUpdater;

namespace {

constexpr double kFrame = 0.25;  // exact in binary, so elapsed times compare exactly

// Hosts the routines of the tests.
class Host : public Behaviour {
    ENGINE_COMPONENT(Host)
};

class KelvoTimerTest : public testing_support::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        // The updater is created before the host, and the wait tests count on the routines
        // resuming after it.
        LoadScene("timers", [this](Scene& scene) {
            updater = &scene.CreateObject("TimerUpdater").AddComponent<TimerUpdater>();
            host = &scene.CreateObject("Host").AddComponent<Host>();
        });
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // The number goes up before the step, so callbacks inside the first step already see
            // frame 1.
            ++frame;
            Step(1, kFrame);
        }
    }
    // Records "<frame>:<event>" for every callback of the timer.
    void Record(KelvoTimer& timer) {
        timer.OnDelayComplete([this] { events.push_back(std::to_string(frame) + ":delay"); })
            .OnUpdate([this] { events.push_back(std::to_string(frame) + ":update"); })
            .OnRepeatStepComplete([this] { events.push_back(std::to_string(frame) + ":repeat"); })
            .OnComplete([this] { events.push_back(std::to_string(frame) + ":complete"); });
    }
    int Count(const std::string& event) const {
        int n = 0;
        // The colon is part of the match so that only a whole event name counts; the bool adds 1
        // or 0.
        for (auto& e : events) n += e.ends_with(":" + event);
        return n;
    }

    TimerUpdater* updater = nullptr;
    Host* host = nullptr;
    int frame = 0;
    std::vector<std::string> events;
};

TEST_F(KelvoTimerTest, DelayCompletesAloneInTheFirstFrameThenUpdatesThenCompletes) {
    // The arguments are the interval and then the delay. Given both, the timer starts by itself.
    auto timer = KelvoTimer::Create(1.0f, 0.0f);
    Record(*timer);
    // Frame 6 completes the timer, and a seventh is needed because the updater drops it only on
    // its next pass.
    Frames(7);
    // Elapsed reads 0, .25, .5, .75, 1 at the starts of frames 1-5: the window 0..1 includes 1.
    EXPECT_EQ(events, (std::vector<std::string>{"1:delay", "2:update", "3:update", "4:update", "5:update",
                                                "6:complete"}));
    EXPECT_TRUE(timer->IsCompleted());
    // Frames 1 to 5 add .25 each, which makes 1.25. Frame 6 finds the window passed and completes
    // without adding more.
    EXPECT_FLOAT_EQ(timer->ElapsedTime(), 1.25f) << "a completed timer stops counting";
    EXPECT_TRUE(updater->Timers().empty()) << "removed at the start of the next pass";
}

// The repeat count is the number of extra cycles. The first five cycles each end in a repeat step
// and the sixth ends in the completion, so the two callbacks never stand in for each other.
TEST_F(KelvoTimerTest, RepeatCountFiveRunsSixCyclesAndCompletesOnce) {
    auto timer = KelvoTimer::Create(0.5f, 0.0f, 5);
    Record(*timer);
    Frames(40);
    EXPECT_EQ(Count("repeat"), 5);
    EXPECT_EQ(Count("complete"), 1);
    EXPECT_EQ(timer->CycleCount(), 5);
    EXPECT_FALSE(timer->IsInfiniteRepeat());
}

TEST_F(KelvoTimerTest, InfiniteTimerNeverCompletesAndWaitForCompleteEndsAfterOneFrame) {
    // A repeat count of -1 means without end; the cycle count then stays 0 however many repeat
    // steps pass.
    auto timer = KelvoTimer::Create(0.5f, 0.0f, -1);
    Record(*timer);
    EXPECT_TRUE(timer->IsInfiniteRepeat());
    Frames(40);
    EXPECT_GE(Count("repeat"), 10);
    EXPECT_EQ(Count("complete"), 0);
    EXPECT_EQ(timer->CycleCount(), 0);

    bool done = false;
    // The timer and the flag are passed as parameters because those are kept in the coroutine's
    // frame. Captures would belong to the temporary lambda, which is gone by the time the routine
    // resumes.
    host->StartCoroutine([](std::shared_ptr<KelvoTimer> t, bool& flag) -> Routine {
        co_await t->WaitForComplete();
        flag = true;
    }(timer, done));
    EXPECT_FALSE(done) << "a wait takes at least one frame";
    Frames(1);
    EXPECT_TRUE(done);
}

TEST_F(KelvoTimerTest, WaitsEndOneFrameAfterTheConditionIsFirstSeen) {
    auto timer = KelvoTimer::Create(0.5f, 0.5f);
    std::vector<int> ends;
    auto waitFor = [this, &ends](Routine wait) {
        // The frame counter goes in by reference, so the routine records the frame in which it
        // wakes and not the one in which it was started.
        host->StartCoroutine([](Routine w, std::vector<int>& out, int& f) -> Routine {
            co_await w;
            out.push_back(f);
        }(std::move(wait), ends, frame));
    };
    waitFor(timer->WaitForDelayComplete());
    waitFor(timer->WaitForComplete());
    // Delay completes in frame 2 (elapsed .25 -> .5 stays inside 0..0.5; .5 -> .75 leaves it in
    // frame 3); the routines resume after the updater, so each sees its condition in the frame it
    // holds and ends in the next.
    Frames(8);
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[0], 4);
    EXPECT_EQ(ends[1], 7) << "completes in frame 6 (elapsed 1.25 > delay + interval at its start)";

    Routine routine = timer->WaitForComplete();
    // A wait can be run only once; rewinding it is refused.
    EXPECT_THROW(routine.Reset(), NotSupportedException);
}

TEST_F(KelvoTimerTest, CompletedTimerIgnoresStartAndRestartOrResetThenStartRunFromZero) {
    auto timer = KelvoTimer::Create(0.25f, 0.0f);
    Record(*timer);
    Frames(3);
    ASSERT_TRUE(timer->IsCompleted());
    events.clear();
    // None of these calls revives a completed timer: it stays completed and sends nothing more.
    timer->Start().Resume().Pause();
    Frames(3);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(timer->IsCompleted());

    // Restart clears the time and starts at once. With an interval of .25, frame 7 begins at 0 and
    // ends the delay, frame 8 begins at .25, still inside the window, and frame 9 begins at .5 and
    // completes.
    timer->Restart();
    EXPECT_FALSE(timer->IsCompleted());
    EXPECT_EQ(timer->ElapsedTimeWithDelay(), 0.0f);
    Frames(3);
    EXPECT_EQ(events, (std::vector<std::string>{"7:delay", "8:update", "9:complete"}));

    events.clear();
    // Reset clears the timer as well but leaves it stopped, so frames 10 and 11 pass in silence
    // until Start.
    timer->Reset();
    EXPECT_FALSE(timer->IsStarted());
    Frames(2);
    EXPECT_TRUE(events.empty()) << "a reset timer is stopped";
    timer->Start();
    Frames(3);
    EXPECT_EQ(events, (std::vector<std::string>{"12:delay", "13:update", "14:complete"}));
}

TEST_F(KelvoTimerTest, PauseKeepsElapsedTimeStartRestoresTheRepeatsResumeKeepsThem) {
    auto timer = KelvoTimer::Create(0.5f, 0.0f, 3);
    Frames(4);  // the first cycle ends in frame 4, which begins at elapsed .75
    ASSERT_EQ(timer->CycleCount(), 1);
    const float elapsed = timer->ElapsedTimeWithDelay();

    timer->Pause();
    Frames(3);
    EXPECT_EQ(timer->ElapsedTimeWithDelay(), elapsed);
    timer->Resume();
    EXPECT_EQ(timer->CycleCount(), 1) << "Resume keeps the remaining repeats";
    timer->Pause();
    // The frame between Pause and Start lets the updater carry out the removal, so Start has to
    // register the timer again.
    Frames(1);
    timer->Start();
    EXPECT_EQ(timer->CycleCount(), 0) << "Start takes the full repeat count again";
    // Start refills the repeats but continues from the time already elapsed; it does not begin the
    // cycle again.
    EXPECT_EQ(timer->ElapsedTimeWithDelay(), elapsed);
}

TEST_F(KelvoTimerTest, PauseAndResumeInOneFrameKeepTheTimerRegistered) {
    auto timer = KelvoTimer::Create(10.0f, 0.0f);
    Frames(1);
    // Pause only asks the updater to remove the timer on its next pass. If Resume left that
    // request standing, a started timer would be dropped and stop advancing.
    timer->Pause().Resume();
    EXPECT_TRUE(updater->RemoveTimerRequests().empty()) << "the removal request is withdrawn";
    const float before = timer->ElapsedTimeWithDelay();
    Frames(1);
    // A size of one also shows that Resume did not enter the timer a second time.
    ASSERT_EQ(updater->Timers().size(), 1u);
    EXPECT_FLOAT_EQ(timer->ElapsedTimeWithDelay(), before + float(kFrame));
}

TEST_F(KelvoTimerTest, AtTimeScaleZeroOnlyTheIndependentTimerAdvances) {
    auto scaled = KelvoTimer::Create(10.0f, 0.0f);
    auto independent = KelvoTimer::Create(10.0f, 0.0f);
    independent->SetTimeScaleIndependent(true);
    Time::SetTimeScale(0);
    Frames(4);
    EXPECT_EQ(scaled->ElapsedTimeWithDelay(), 0.0f);
    // Four frames of .25 make 1 second for the timer that ignores the time scale.
    EXPECT_FLOAT_EQ(independent->ElapsedTimeWithDelay(), 1.0f);
}

TEST_F(KelvoTimerTest, UpdateCallbackFollowsItsIntervalAtMostOncePerFrame) {
    // For .5, counting begins with frame 2, so half a second has passed at the start of frames 4,
    // 6 and 8; the next would be frame 10, where the timer completes. For .1, the time is first
    // reached during frame 2, so the calls begin in frame 3.
    struct Case {
        float updateInterval;
        std::vector<int> frames;
    };
    // Interval 2 with frames of .25: the window runs from frame 2 to frame 9.
    const std::vector<Case> cases = {
        {0.0f, {2, 3, 4, 5, 6, 7, 8, 9}},
        {0.5f, {4, 6, 8}},              // the accumulator reaches .5 every second frame
        {0.1f, {3, 4, 5, 6, 7, 8, 9}},  // surplus waits; never two calls in one frame
    };
    for (const Case& c : cases) {
        frame = 0;
        std::vector<int> seen;
        auto timer = KelvoTimer::Create(2.0f, 0.0f, 0, true, c.updateInterval);
        timer->OnUpdate([&] { seen.push_back(frame); });
        // Twelve frames take each timer past its completion in frame 10, so none is still running
        // when the next case begins.
        Frames(12);
        EXPECT_EQ(seen, c.frames) << "update interval " << c.updateInterval;
    }
}

TEST_F(KelvoTimerTest, RandomIntervalIsRedrawnAfterRepeatStepsButNotOnRestartOrReset) {
    // The interval is drawn between 1 and 100 when the timer is created. Two cycles last 200
    // seconds at most, about 800 frames, so the limit of 2000 below only ends the loop if the
    // timer fails to repeat.
    auto timer = KelvoTimer::Create(FloatRange(1.0f, 100.0f), 0.0f, -1);
    const float first = timer->Interval();
    timer->Restart();
    timer->Reset();
    timer->Start();
    EXPECT_EQ(timer->Interval(), first);
    std::vector<float> drawn;
    timer->OnRepeatStepComplete([&] { drawn.push_back(timer->Interval()); });
    while (drawn.size() < 2 && frame < 2000) Frames(1);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0], first) << "the callback runs before the new draw";
    EXPECT_NE(timer->Interval(), drawn[1]);
    EXPECT_NE(drawn[1], first);
}

TEST_F(KelvoTimerTest, WithoutAnUpdaterAStartedTimerStaysAtZero) {
    // Loading another scene takes the updater away. The timer still counts as started, but nothing
    // advances it.
    LoadScene("empty", [](Scene&) {});
    auto timer = KelvoTimer::Create(1.0f, 0.0f);
    EXPECT_TRUE(timer->IsStarted());
    Frames(5);
    EXPECT_EQ(timer->ElapsedTimeWithDelay(), 0.0f);
}

TEST_F(KelvoTimerTest, DelayedCallbackRunsTheFrameAfterItsDelayAndIsThenReleased) {
    std::vector<int> calls;
    KelvoTimer::DelayedCallback(0.5f, [&] { calls.push_back(frame); });
    ASSERT_EQ(updater->Timers().size(), 1u);
    // A weak pointer watches the timer without keeping it alive, which a shared one would do.
    std::weak_ptr<KelvoTimer> weak = updater->Timers().front();
    Frames(6);
    // The delay runs out in frame 3 (.5 -> .75), the callback follows in frame 4.
    EXPECT_EQ(calls, std::vector<int>{4});
    EXPECT_TRUE(weak.expired()) << "the updater held the only reference";
}

TEST_F(KelvoTimerTest, CallbacksMayChangeTimersDuringThePass) {
    auto later = KelvoTimer::Create(10.0f, 0.0f);
    std::shared_ptr<KelvoTimer> created;
    auto first = KelvoTimer::Create(10.0f, 0.0f);
    // Re-registering `later` moves it behind `first` in the list.
    later->Pause();
    // This frame carries out the removal, so that Resume appends the timer at the end of the list.
    // Now the callback of the first timer runs before the other one has had its turn in the same
    // pass.
    Frames(1);
    later->Resume();
    first->OnUpdate([&] {
        // The callback fires every frame, but the changes are to happen only once.
        if (created) return;
        later->Pause();
        created = KelvoTimer::Create(10.0f, 0.0f);
    });
    const float laterBefore = later->ElapsedTimeWithDelay();
    Frames(1);
    EXPECT_FLOAT_EQ(later->ElapsedTimeWithDelay(), laterBefore + float(kFrame))
        << "paused during the pass, still advanced in it";
    EXPECT_EQ(created->ElapsedTimeWithDelay(), 0.0f)
        << "registered during the pass, first advanced next frame";
    Frames(1);
    EXPECT_FLOAT_EQ(later->ElapsedTimeWithDelay(), laterBefore + float(kFrame));
    EXPECT_FLOAT_EQ(created->ElapsedTimeWithDelay(), float(kFrame));
}

TEST_F(KelvoTimerTest, TextFormAndPlainTimersThatCannotRun) {
    // Three frames at .25 give the .75 in the text. A timer created with an interval alone, as
    // further below, is not started.
    auto timer = KelvoTimer::Create(4.0f, 0.0f);
    timer->SetName("spawn");
    Frames(3);
    EXPECT_EQ(timer->ToString(), "Name: spawn IsStarted: True  IsCompleted: False ElapsedTime:0.75");
    EXPECT_EQ(KelvoTimer::Create(1.0f)->ToString(),
              "Name:  IsStarted: False  IsCompleted: False ElapsedTime:0");
    EXPECT_EQ(KelvoTimer::Create(0.0f)->NormalizedElapsedTime(), 0.0f) << "no NaN from a cycle of no length";

    // This timer lives on the stack and has no shared owner whose ownership the updater could
    // share, so Start throws.
    KelvoTimer plain(1.0f, 0.0f);
    EXPECT_THROW(plain.Start(), InvalidOperationException) << "the updater could not keep it alive";
}

TEST_F(KelvoTimerTest, DestroyingTheUpdaterReleasesItsTimers) {
    auto kept = KelvoTimer::Create(1.0f, 0.0f);
    KelvoTimer::DelayedCallback(5.0f, [] {});
    // The callback timer was registered last, so it is the one at the back, and only the updater
    // holds it.
    std::weak_ptr<KelvoTimer> orphan = updater->Timers().back();
    // Destroying the updater must free the timers it alone owns, while one that the caller still
    // holds lives on and keeps its started state.
    Destroy(&updater->gameObject());
    Frames(1);
    EXPECT_TRUE(orphan.expired());
    EXPECT_TRUE(kept->IsStarted());
    kept.reset();  // dies while started, with no updater left to tell
}

}  // namespace
