/*
 * Checks when coroutines resume and when their frames are freed, by counting engine steps of a
 * fixed length. Routines are started on a host component, run at once up to their first wait, and
 * are then resumed from within the steps. They write frame numbers or tick counts through
 * references into the test's variables, so those variables must outlive any resumption. Stopping a
 * routine, destroying its owner and stopping all routines are each checked through a guard object
 * living in the coroutine frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/routine/Routine.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

// A quarter of a second is exact in binary, so repeated sums reach whole waits without rounding
// drift.
constexpr double kFrame = 0.25;

// Adds nothing to Behaviour; it serves as an owner for routines.
class Host : public Behaviour {
    ENGINE_COMPONENT(Host)
};

// Sets its flag when the routine frame holding it is destroyed.
struct FrameGuard {
    bool* destroyed;
    ~FrameGuard() { *destroyed = true; }
};

class RoutineTest : public testing_support::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        LoadScene("s", [this](Scene&) { host = &GameObject::Create("host").AddComponent<Host>(); });
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // Counted before the step, so a routine resumed within it records the number of the
            // current frame. Zero stands for the time before the first step.
            ++frame;
            Step(1, kFrame);
        }
    }
    Host* host = nullptr;
    int frame = 0;
    // Routines left running end in TearDown, so what their frames point at lives here.
    bool aGone = false, bGone = false, cGone = false;
};

TEST_F(RoutineTest, WaitForSecondsFollowsScaledTimeAndRealtimeIgnoresTheScale) {
    Time::SetTimeScale(0.5f);
    std::vector<int> scaledAt, realAt;
    // The lambda captures nothing, so the coroutine depends only on its parameters. `f` is a
    // reference, which is why the second push_back sees the frame of resumption and not that of
    // the start.
    auto wait = [](float seconds, bool real, std::vector<int>& out, int& f) -> Routine {
        out.push_back(f);
        if (real)
            co_await WaitForSecondsRealtime(seconds);
        else
            co_await WaitForSeconds(seconds);
        out.push_back(f);
    };
    host->StartCoroutine(wait(1.0f, false, scaledAt, frame));
    host->StartCoroutine(wait(1.0f, true, realAt, frame));
    EXPECT_EQ(scaledAt, std::vector<int>{0}) << "runs at once up to its first wait";
    // At scale 0.5 a frame adds 0.125 s, so one second takes 8 frames; in real time it takes 1 /
    // 0.25 = 4.
    Frames(10);
    EXPECT_EQ(scaledAt, (std::vector<int>{0, 8})) << "0.125 s of scaled time per frame";
    EXPECT_EQ(realAt, (std::vector<int>{0, 4}));

    Time::SetTimeScale(0);
    std::vector<int> frozen, realFrozen;
    host->StartCoroutine(wait(0.5f, false, frozen, frame));
    host->StartCoroutine(wait(0.5f, true, realFrozen, frame));
    Frames(4);
    EXPECT_EQ(frozen.size(), 1u) << "scaled time stands still";
    // Started at frame 10, the real wait of 0.5 s needs two frames and ends at 12.
    EXPECT_EQ(realFrozen, (std::vector<int>{10, 12}));
}

TEST_F(RoutineTest, AwaitedRoutineRunsNestedAndTheCallerGoesOnInTheFrameItEnds) {
    std::vector<std::string> steps;
    auto inner = [](std::vector<std::string>& out, int& f) -> Routine {
        out.push_back("inner start " + std::to_string(f));
        co_await NextFrame{};
        co_await NextFrame{};
        out.push_back("inner end " + std::to_string(f));
    };
    auto instant = [](std::vector<std::string>& out) -> Routine {
        out.push_back("instant");
        co_return;
    };
    // This coroutine reaches `inner` and `instant` through its closure, so the closure must stay
    // alive until the routine ends; the named local sees to that.
    auto outer = [&](std::vector<std::string>& out, int& f) -> Routine {
        co_await inner(out, f);
        out.push_back("outer after " + std::to_string(f));
        co_await instant(out);
        out.push_back("outer done " + std::to_string(f));
    };
    host->StartCoroutine(outer(steps, frame));
    // Two more frames than the routine needs, so a late or repeated resumption would add a step to
    // the list.
    Frames(4);
    EXPECT_EQ(steps, (std::vector<std::string>{"inner start 0", "inner end 2", "outer after 2", "instant",
                                               "outer done 2"}));
    EXPECT_EQ(World::Get().routines().ActiveCount(), 0u);
}

// Never finishes by itself, so `destroyed` is set only when something else destroys the suspended
// frame. The wait comes before the count, so starting it adds no tick.
Routine Counter(int& ticks, bool& destroyed) {
    FrameGuard guard{&destroyed};
    for (;;) {
        co_await NextFrame{};
        ++ticks;
    }
}

TEST_F(RoutineTest, StoppedByHandleOrWithTheOwnerAndTheirFramesAreFreed) {
    int a = 0, b = 0, c = 0;
    RoutineHandle first = host->StartCoroutine(Counter(a, aGone));
    host->StartCoroutine(Counter(b, bGone));
    Frames(2);
    host->StopCoroutine(first);
    // No frame has passed since the stop, so the coroutine frame must be freed within the call.
    EXPECT_TRUE(aGone);
    Frames(2);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 4);

    auto& other = GameObject::Create("other").AddComponent<Host>();
    other.StartCoroutine(Counter(c, cGone));
    // Destroy takes effect later than the call: `b` still goes from 4 to 5 in the next frame and
    // then stays there.
    Destroy(&host->gameObject());
    Frames(1);
    EXPECT_TRUE(bGone) << "stopped when its owner was destroyed";
    EXPECT_EQ(b, 5) << "the frame of destruction still resumed it";
    Frames(2);
    EXPECT_EQ(b, 5);
    EXPECT_EQ(c, 3) << "other owners' routines go on";
    EXPECT_FALSE(cGone);
    World::Get().routines().StopAll();  // before `c` goes out of scope
    EXPECT_TRUE(cGone);
}

TEST_F(RoutineTest, RoutineMayStopItselfOrDestroyItsOwner) {
    bool gone = false;
    int ticks = 0;
    auto selfStopping = [](Host& owner, RoutineHandle& self, int& n) -> Routine {
        for (;;) {
            co_await NextFrame{};
            // The routine is still running during this call and goes on to its next co_await, so
            // its frame must not be freed under it. `self` is a reference because the handle is
            // assigned only after StartCoroutine returns, by which time the first part has already
            // run.
            if (++n == 2) owner.StopCoroutine(self);
        }
    };
    RoutineHandle handle = 0;
    handle = host->StartCoroutine(selfStopping(*host, handle, ticks));
    auto destroyer = [](Host& owner, bool& flag) -> Routine {
        FrameGuard guard{&flag};
        co_await NextFrame{};
        // Removes the owner while its routine is running. The routine still reaches the wait
        // below, but must be freed there and not resumed.
        DestroyImmediate(&owner.gameObject());
        co_await NextFrame{};
        ADD_FAILURE() << "resumed after its owner was destroyed";
    };
    auto& victim = GameObject::Create("victim").AddComponent<Host>();
    victim.StartCoroutine(destroyer(victim, gone));
    Frames(4);
    EXPECT_EQ(ticks, 2);
    EXPECT_TRUE(gone);
    EXPECT_EQ(World::Get().routines().ActiveCount(), 0u);
}

}  // namespace
