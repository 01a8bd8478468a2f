/*
 * Builds sequences from small tweens, steps the tween library by hand and checks target values and
 * callback order at chosen moments. Linear supplies parts that read and write a local float, and
 * Mark supplies callbacks that append a label to the fixture's calls list, so the list records the
 * order in which they fired. A chain is built first and advanced afterwards, because a sequence
 * that has started refuses new parts. Times add up across Advance calls, so a check depends on the
 * steps before it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenSteps.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;
using tween_testing::Advance;

namespace {

class SequenceTest : public testing_support::HeadlessFixture {
protected:
    Tween Linear(float& target, float end, float seconds) {
        // Both lambdas hold the address by value, so the float must outlive the last update that
        // can still reach the tween.
        float* p = &target;
        return Tween::To([p] { return *p; }, [p](float v) { *p = v; }, end, seconds).SetEase(Ease::Linear);
    }
    std::function<void()> Mark(std::string label) {
        // The label is captured by copy because the callback runs in a later update, when the
        // parameter is gone.
        return [this, label] { calls.push_back(label); };
    }
    std::vector<std::string> calls;
};

TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbacksRunInTimelineOrder) {
    float a = 0, b = 0, c = 0;
    Sequence s = Tween::Sequence()
                     .AppendCallback(Mark("begin"))
                     .Append(Linear(a, 1, 1))         // 0 .. 1
                     .Join(Linear(b, 2, 0.5f))        // 0 .. 0.5
                     .AppendInterval(0.5f)            // 1 .. 1.5
                     .AppendCallback(Mark("middle"))  // 1.5
                     .Insert(0.25f, Linear(c, 4, 1))  // 0.25 .. 1.25
                     .Append(Linear(a, 3, 0.5f))      // 1.5 .. 2
                     .OnComplete(Mark("complete"));
    EXPECT_FLOAT_EQ(s.Duration(), 2);
    Advance(0.25f);
    EXPECT_EQ(calls, (std::vector<std::string>{"begin"}));
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_FLOAT_EQ(c, 0);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(b, 2);
    // At 0.75 s, c is 0.5 s into its own second: 4 * 0.5 = 2.
    EXPECT_FLOAT_EQ(c, 2);
    Advance(0.5f);  // 1.25
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(c, 4);
    EXPECT_EQ(calls.size(), 1u);
    Advance(0.5f);  // 1.75: the callback at 1.5 has run; the last move started from 1
    EXPECT_EQ(calls, (std::vector<std::string>{"begin", "middle"}));
    // The last move runs from 1 to 3 over 1.5 .. 2, so 1.75 s is its midpoint.
    EXPECT_FLOAT_EQ(a, 2);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(a, 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"begin", "middle", "complete"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, CallbacksPassedInOneLongUpdateStillRunInOrder) {
    Tween::Sequence()
        .AppendCallback(Mark("0"))
        .AppendInterval(1)
        .AppendCallback(Mark("1"))
        .AppendInterval(1)
        .JoinCallback(Mark("1b"))
        .AppendCallback(Mark("2"))
        .OnComplete(Mark("done"));
    // One step jumps past the whole 2 s timeline, so a single update has to fire the callbacks in
    // order and OnComplete after them.
    Advance(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"0", "1", "1b", "2", "done"}));
}

TEST_F(SequenceTest, PartsStartFromWhereThePreviousOnesLeftTheirTarget) {
    auto& go = GameObject::Create("hand");
    Transform& t = go.transform();
    Tween::Sequence()
        .Append(Tweens::LocalMove(t, {2, 0, 0}, 1).SetEase(Ease::Linear))
        .Append(Tweens::LocalMove(t, {2, 2, 0}, 1).SetEase(Ease::Linear));
    // The second move reads its start when its turn comes, at (2, 0, 0), and is then halfway up. A
    // start read while building would give (1, 1, 0).
    Advance(1.5f);
    EXPECT_EQ(t.localPosition(), Vector3(2, 1, 0));
    Advance(0.5f);
    EXPECT_EQ(t.localPosition(), Vector3(2, 2, 0));
}

TEST_F(SequenceTest, LoopedPartsAndNestedSequences) {
    float x = 0, y = 0;
    Sequence inner = Tween::Sequence().Append(Linear(y, 1, 0.5f)).AppendCallback(Mark("inner"));
    Tween::Sequence()
        .Append(Linear(x, 1, 0.5f).SetLoops(2, LoopType::Yoyo))  // 0 .. 1
        .Append(inner)                                            // 1 .. 1.5
        .OnComplete(Mark("outer"));
    Advance(0.75f);
    EXPECT_FLOAT_EQ(x, 0.5f) << "halfway back";
    // At 1.25 s the two yoyo loops of 0.5 s have brought x back to 0, and the nested sequence is
    // halfway through its move.
    Advance(0.5f);
    EXPECT_FLOAT_EQ(x, 0);
    EXPECT_FLOAT_EQ(y, 0.5f);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(y, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"inner", "outer"}));
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, RestartLoopsReplayTheTimelineAndYoyoRunsItBackwards) {
    float v = 0;
    int stepCompletes = 0;
    Tween::Sequence()
        .AppendCallback(Mark("start"))
        .Append(Linear(v, 2, 1))
        .AppendCallback(Mark("end"))
        .SetLoops(2, LoopType::Restart)
        .OnStepComplete([&] { ++stepCompletes; });
    // This update crosses a loop boundary at 1 s: it fires "end", puts v back to 0, fires "start"
    // again and spends the remaining 0.5 s on the second loop.
    Advance(1.5f);
    EXPECT_FLOAT_EQ(v, 1) << "the part was put back for the second loop";
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "end", "start"}));
    Advance(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "end", "start", "end"}));
    EXPECT_EQ(stepCompletes, 2);

    // The first sequence has finished but left v at 2 and its labels in the list, so both are
    // reset for the yoyo case.
    calls.clear();
    v = 0;
    Tween::Sequence().Append(Linear(v, 2, 1)).AppendCallback(Mark("top")).SetLoops(2, LoopType::Yoyo);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(v, 1);
    Advance(1);
    EXPECT_FLOAT_EQ(v, 1) << "on the way back";
    EXPECT_EQ(calls, (std::vector<std::string>{"top"})) << "passed once each way, at the turn";
    Advance(1);
    EXPECT_FLOAT_EQ(v, 0);
}

TEST_F(SequenceTest, KillingTheSequenceFromItsOwnCallbackStopsIt) {
    float v = 0;
    Sequence s;
    // The callback captures s by reference and runs in a later update, by which time s holds the
    // finished chain. The kill comes at time 0, so the rest of the 2 s step must not move v.
    s = Tween::Sequence()
            .AppendCallback([&] { s.Kill(); })
            .Append(Linear(v, 1, 1))
            .AppendCallback(Mark("never"));
    Advance(2);
    EXPECT_EQ(v, 0);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(SequenceTest, AnEmptySequenceCompletesInItsFirstUpdate) {
    // No handle is kept; the library runs the sequence by itself, and a timeline of zero length
    // still reports completion.
    Tween::Sequence().OnComplete(Mark("done"));
    Advance(0.01f);
    EXPECT_EQ(calls, (std::vector<std::string>{"done"}));
}

TEST_F(SequenceTest, RestartRewindAndCompleteOfAKeptSequence) {
    float v = 0;
    Sequence s = Tween::Sequence().Append(Linear(v, 4, 1)).AppendCallback(Mark("cb")).SetAutoKill(false);
    Advance(0.5f);
    // Restart puts the target back at once, without waiting for an update, and the next 0.25 s
    // counts from zero.
    s.Restart();
    EXPECT_EQ(v, 0);
    Advance(0.25f);
    EXPECT_FLOAT_EQ(v, 1);
    s.Complete();
    EXPECT_EQ(v, 4);
    EXPECT_TRUE(calls.empty()) << "inner callbacks only with withCallbacks";
    s.Rewind();
    EXPECT_EQ(v, 0);
    s.Complete(/*withCallbacks=*/true);
    EXPECT_EQ(calls, (std::vector<std::string>{"cb"}));
    // With auto-kill off, completion leaves the sequence alive, so it is ended by hand.
    s.Kill();
}

TEST_F(SequenceTest, BuildingMistakesAreReportedAndIgnored) {
    float v = 0;
    Sequence s = Tween::Sequence().Append(Linear(v, 1, 1));
    Advance(0.25f);
    Tween refused = Linear(v, 5, 1);
    s.Append(refused);
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "TWEEN: Sequence.Append: the sequence has already started"));
    EXPECT_FLOAT_EQ(s.Duration(), 1);
    refused.Kill();  // it was left to run on its own
    Tween loose = Linear(v, 1, 1);
    Sequence other = Tween::Sequence().Append(loose);
    Tween::Sequence().Append(loose);
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "already in a sequence"));
    other.Kill();
    EXPECT_FALSE(loose.IsActive()) << "parts die with their sequence";
    // Of the tweens that write v, the part in s is the one still alive, and it carries v on from
    // 0.25 to 1.
    Advance(2);
    EXPECT_FLOAT_EQ(v, 1);
}

TEST_F(SequenceTest, PartOfADestroyedTargetIsLeftAloneWhileTheRestRuns) {
    auto& gone = GameObject::Create("gone");
    float v = 0;
    Tween::Sequence()
        .Append(Tweens::Scale(gone.transform(), 3.0f, 1))
        .Join(Linear(v, 1, 1))
        .OnComplete(Mark("done"));
    // The target goes before the first update. Its part is skipped without ending the sequence, so
    // the joined part and OnComplete still run.
    DestroyImmediate(&gone);
    Advance(1);
    EXPECT_EQ(v, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"done"}));
}

}  // namespace
