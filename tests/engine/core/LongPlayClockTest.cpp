// The frame clock over hours of play: fixed-step and frame time stay together, waits take the time
// they were given, and slow motion keeps moving at large times.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/World.h"
#include "engine/routine/Routine.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Runs a hook once, inside the next fixed step, as physics code would.
class FixedHook : public Behaviour {
    ENGINE_COMPONENT(FixedHook)
public:
    void FixedUpdate() override {
        if (!hook) return;
        auto run = std::move(hook);
        hook = nullptr;
        run();
    }
    std::function<void()> hook;
};

class LongPlayClockTest : public testing_support::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        LoadScene("s", [this](Scene&) { host = &GameObject::Create("host").AddComponent<FixedHook>(); });
    }
    // Frames of real time until the routine's flag is set, at most `limit` of them.
    int FramesUntil(const bool& done, int limit) {
        int frames = 0;
        while (!done && frames < limit) {
            Step(1, kFrame);
            ++frames;
        }
        return frames;
    }
    // Starts `seconds` of scaled waiting from inside the next fixed step; `done` is set when it ends.
    void WaitFromAFixedStep(float seconds, bool& done, double& setAt) {
        host->hook = [this, seconds, &done, &setAt] {
            setAt = Time::timeAsDouble();
            auto wait = [](float s, bool& flag) -> Routine {
                co_await WaitForSeconds(s);
                flag = true;
            };
            host->StartCoroutine(wait(seconds, done));
        };
    }
    FixedHook* host = nullptr;
};

TEST_F(LongPlayClockTest, AfterTwoHoursFixedStepsKeepUpWithFrameTimeAndASlowWaitSetInAStepTakesItsTime) {
    const int frames = 2 * 3600 * 60;
    Step(frames, kFrame);
    // The totals are the sums of the deltas the frames handed out (float, so a hair over 1/60 s).
    const double elapsed = frames * double(Time::unscaledDeltaTime());
    ASSERT_NEAR(elapsed, 7200, 0.001);
    EXPECT_NEAR(Time::timeAsDouble(), elapsed, 1e-6);
    EXPECT_NEAR(Time::unscaledTimeAsDouble(), elapsed, 1e-6);
    const double lag = Time::timeAsDouble() - Time::fixedTimeAsDouble();
    EXPECT_GE(lag, -1e-6) << "fixed-step time ran ahead of frame time";
    EXPECT_LT(lag, Time::fixedDeltaTime()) << "fixed steps fell behind frame time";
    EXPECT_NEAR(Time::time(), float(elapsed), 0.001f);

    // Slow motion, as at the end of a level: 0.86 s of game time is 8.6 s of real time.
    Time::SetTimeScale(0.1f);
    bool done = false;
    double setAt = 0;
    WaitFromAFixedStep(0.86f, done, setAt);
    const double before = Time::unscaledTimeAsDouble();
    FramesUntil(done, 60 * 60);
    ASSERT_TRUE(done);
    const double took = Time::unscaledTimeAsDouble() - before;
    // It ends with the fixed step that reaches its deadline: at most one step (0.2 s real here)
    // and a frame late, besides the frames before the step that set it.
    EXPECT_GE(took, 8.6);
    EXPECT_LE(took, 8.6 + 0.2 + 0.2 + kFrame);
    EXPECT_GE(Time::fixedTimeAsDouble() - setAt, 0.86f - 1e-6);
}

TEST_F(LongPlayClockTest, SlowMotionStillMovesTheClockPastSixtyFiveThousandSeconds) {
    // Fast forward to 66,000 s: 1/3 s frames at 100 times speed, with few fixed steps on the way.
    Time::SetFixedDeltaTime(10);
    Time::SetTimeScale(100);
    Step(2000, 1.0 / 3.0);
    Time::SetFixedDeltaTime(0.02f);
    Time::SetTimeScale(0.1f);
    Step();  // fixed steps catch up
    ASSERT_GT(Time::timeAsDouble(), 65536.0);

    const double startD = Time::timeAsDouble();
    const float start = Time::time();
    const double startFixed = Time::fixedTimeAsDouble();
    Step(60, kFrame);  // one real second: 0.1 s of game time
    EXPECT_NEAR(Time::timeAsDouble() - startD, 0.1, 1e-6);
    EXPECT_NEAR(Time::time() - start, 0.1f, 0.008f) << "the float value moves in its own steps";
    EXPECT_NEAR(Time::fixedTimeAsDouble() - startFixed, 0.1, 0.02 + 1e-6);

    bool done = false;
    auto wait = [](bool& flag) -> Routine {
        co_await WaitForSeconds(0.05f);
        flag = true;
    };
    host->StartCoroutine(wait(done));
    EXPECT_EQ(FramesUntil(done, 600), 30) << "0.05 s at a tenth of the speed";
}

// A deadline asked for inside a fixed step is reached when the fixed-step time reaches it, never
// while that time is still short of it, whatever the frame's time already reads.
TEST_F(LongPlayClockTest, DeadlinesSetInAFixedStepAreReadOnTheFixedStepClock) {
    struct Case {
        const char* what;
        // Starts waiting `seconds`; the returned check tells whether the wait has ended.
        std::function<std::function<bool()>(float seconds)> start;
    };
    const Case cases[] = {
        {"a routine's scaled wait",
         [this](float seconds) -> std::function<bool()> {
             auto done = std::make_shared<bool>(false);
             auto wait = [](float s, std::shared_ptr<bool> flag) -> Routine {
                 co_await WaitForSeconds(s);
                 *flag = true;
             };
             host->StartCoroutine(wait(seconds, done));
             return [done] { return *done; };
         }},
        {"a delayed destroy",
         [](float seconds) -> std::function<bool()> {
             Ref<GameObject> target = &GameObject::Create("target");
             Destroy(target.Get(), seconds);
             return [target] { return !target; };
         }},
    };
    for (const Case& c : cases) {
        for (float seconds : {0.03f, 0.05f, 0.07f, 0.11f}) {
            SCOPED_TRACE(std::string(c.what) + " of " + std::to_string(seconds) + " s");
            std::function<bool()> ended;
            double setAt = 0;
            host->hook = [&] {
                setAt = Time::fixedTimeAsDouble();
                ended = c.start(seconds);
            };
            bool done = false;
            for (int frame = 0; frame < 60 && !done; ++frame) {
                const double fixedBefore = Time::fixedTimeAsDouble();
                const bool wasSet = bool(ended);
                Step(1, kFrame);
                done = ended && ended();
                if (!done) continue;
                EXPECT_TRUE(wasSet) << "ended in the frame it was set";
                EXPECT_GE(Time::fixedTimeAsDouble() - setAt, seconds - 1e-6) << "ended early";
                EXPECT_LT(fixedBefore - setAt, seconds - 1e-6) << "ended a frame late";
            }
            EXPECT_TRUE(done);
        }
    }
}

}  // namespace
