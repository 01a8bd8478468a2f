/*
 * Exercises single tweens from creation to kill: easing, loops, delays, time scale, speed-based
 * durations, retargeting, groups and the transform and clock shortcuts. Most checks follow one
 * path: create a tween, advance time, then compare the written value with one worked out by hand.
 * Advance feeds the library directly, while Step runs engine frames and is used where the clock's
 * time scale or the frame loop matters. The library is shared state, so the ActiveCount checks
 * rely on no tween being left over from elsewhere.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenGroup.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenSteps.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;
using tween_testing::Advance;

namespace {

class TweenTest : public testing_support::HeadlessFixture {
protected:
    // No ease is set here, so the tween follows the library's default unless the test chains
    // SetEase. The getter supplies the start value when the tween starts, not when it is created.
    Tween FloatTo(float end, float seconds) {
        return Tween::To([this] { return value; }, [this](float v) { value = v; }, end, seconds);
    }
    float value = 0;
};

TEST_F(TweenTest, LinearTweenReachesItsEndExactlyAndFiresCallbacksInOrder) {
    std::vector<std::string> calls;
    Tween t = FloatTo(8, 1)
                  .SetEase(Ease::Linear)
                  .OnStart([&] { calls.push_back("start"); })
                  .OnStepComplete([&] { calls.push_back("step"); })
                  .OnComplete([&] { calls.push_back("complete"); })
                  .OnKill([&] { calls.push_back("kill"); });
    EXPECT_EQ(value, 0) << "nothing moves before the first update";
    Advance(0.25f);
    EXPECT_FLOAT_EQ(value, 2);
    EXPECT_FLOAT_EQ(t.ElapsedPercentage(), 0.25f);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(value, 6);
    // This step brings the time to 1.25 s, past the end. The overshoot is cut off, so value is
    // exactly 8 and not 10.
    Advance(0.5f);
    EXPECT_EQ(value, 8);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "step", "complete", "kill"}));
    EXPECT_FALSE(t.IsActive()) << "auto-kill on completion";
    // A handle to a killed tween is harmless.
    t.Kill();
    t.Restart();
    // Setters on a dead handle still return something to chain on, so callers need no check
    // between calls.
    t.SetEase(Ease::InBack).Complete();
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_EQ(t.ElapsedPercentage(), 0);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndCanBeChangedGlobally) {
    FloatTo(1, 1);
    Advance(0.5f);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75; InQuad below gives 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(value, 0.75f);
    Tween::SetDefaultEase(Ease::InQuad);
    float other = 0;
    Tween::FromTo(0.0f, 1.0f, 1, [&](float v) { other = v; });
    Advance(0.5f);
    EXPECT_FLOAT_EQ(other, 0.25f);
    FrameLoop::ResetAll();
    EXPECT_EQ(Tween::DefaultEase(), Ease::OutQuad) << "a fresh start restores the defaults";
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncremental) {
    struct Row {
        LoopType type;
        float atOneAndAQuarter, atEnd;
    };
    // At 1.25 s each row is a quarter into its second loop. Restart begins again from 0 and is at
    // 1, Yoyo comes back from 4 to 3, and Incremental adds to the 4 already reached, giving 5.
    // Three loops end at 4, 4 and 3 * 4 = 12.
    for (Row row : {Row{LoopType::Restart, 1, 4}, Row{LoopType::Yoyo, 3, 4}, Row{LoopType::Incremental, 5, 12}}) {
        value = 0;
        int steps = 0;
        bool completed = false;
        Tween t = FloatTo(4, 1)
                      .SetEase(Ease::Linear)
                      .SetLoops(3, row.type)
                      .OnStepComplete([&] { ++steps; })
                      .OnComplete([&] { completed = true; });
        Advance(1.25f);
        EXPECT_FLOAT_EQ(value, row.atOneAndAQuarter) << int(row.type);
        EXPECT_EQ(steps, 1);
        EXPECT_EQ(t.CompletedLoops(), 1);
        // The percentage covers the three loops together, not the current one.
        EXPECT_FLOAT_EQ(t.ElapsedPercentage(), 1.25f / 3);
        Advance(1.25f);
        EXPECT_EQ(steps, 2);
        EXPECT_FALSE(completed);
        // The steps now add up to exactly 3 s, since 1.25 and 0.5 have no rounding in binary.
        Advance(0.5f);
        EXPECT_FLOAT_EQ(value, row.atEnd) << int(row.type);
        EXPECT_EQ(steps, 3);
        EXPECT_TRUE(completed);
    }
}

TEST_F(TweenTest, YoyoOfTwoLoopsGoesOutAndBackWithTheEaseMirrored) {
    FloatTo(1, 0.5f).SetLoops(2, LoopType::Yoyo);  // OutQuad
    Advance(0.25f);
    EXPECT_FLOAT_EQ(value, 0.75f);
    // The way back retraces the same curve, so its midpoint is 0.75 again. Easing the return
    // afresh would give 1 - 0.75 = 0.25.
    Advance(0.5f);  // 0.25 s into the way back
    EXPECT_FLOAT_EQ(value, 0.75f);
    Advance(0.125f);
    // With 0.125 s of the 0.5 s way back left, the curve is read at 0.25: 1 - 0.75 * 0.75 =
    // 0.4375.
    EXPECT_FLOAT_EQ(value, EvaluateEase(Ease::OutQuad, 0.25f));
    Advance(0.125f);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, EverLoopingYoyoRunsUntilKilled) {
    Tween t = FloatTo(2, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    Advance(0.25f, 41);  // 10.25 s: 20 whole loops, then a quarter of the way out
    // 10.25 s is 20.5 loops of 0.5 s. After an even number of loops the yoyo heads out again, so
    // half a loop gives 2 * 0.5 = 1.
    EXPECT_FLOAT_EQ(value, 1);
    EXPECT_EQ(t.CompletedLoops(), 20);
    EXPECT_TRUE(t.IsPlaying());
    t.Complete();
    EXPECT_TRUE(t.IsPlaying()) << "an endless tween has no end to jump to";
    t.Kill();
    Advance(0.25f);
    EXPECT_FLOAT_EQ(value, 1);
}

TEST_F(TweenTest, DelayHoldsTheStartAndStartValueIsReadWhenItEnds) {
    bool started = false;
    FloatTo(10, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { started = true; });
    Advance(0.25f);
    value = 2;  // changed during the delay: the tween starts from here
    // The step ends exactly with the delay: OnStart fires and the start value 2 is read, but no
    // time is left to move. Half a second later value is midway from 2 to 10.
    Advance(0.25f);
    EXPECT_TRUE(started);
    EXPECT_FLOAT_EQ(value, 2);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(value, 6);
}

TEST_F(TweenTest, ScaledAndUnscaledTimeUnderSlowMotionAndAFrozenClock) {
    float scaled = 0, unscaled = 0;
    Tween::FromTo(0.0f, 1.0f, 1, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
    Tween::FromTo(0.0f, 1.0f, 1, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetUpdate(true);
    // The two calls add 1 and 10, so the sum tells which of them has fired.
    int fired = 0;
    Tween::DelayedCall(0.5f, [&] { ++fired; });                                   // real time by default
    Tween::DelayedCall(0.5f, [&] { fired += 10; }, /*ignoreTimeScale=*/false);  // scaled

    Time::SetTimeScale(0.2f);
    Step(30, 1.0 / 60);  // half a second of real time
    // Half a real second at scale 0.2 is 0.1 s of scaled time.
    EXPECT_NEAR(scaled, 0.1f, 1e-4f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-4f);
    EXPECT_EQ(fired, 1);

    Time::SetTimeScale(0);
    Step(60, 1.0 / 60);
    EXPECT_NEAR(scaled, 0.1f, 1e-4f) << "a frozen clock holds scaled tweens";
    EXPECT_EQ(unscaled, 1);
    EXPECT_EQ(fired, 1) << "the scaled delayed call waits";

    Time::SetTimeScale(1);
    // 25 frames are about 0.417 s, one frame more than needed, so rounding cannot leave the call
    // just short of its time.
    Step(25, 1.0 / 60);  // the scaled call had 0.1 s; 0.4 s more
    EXPECT_EQ(fired, 11);
}

TEST_F(TweenTest, SpeedBasedDurationFollowsTheDistance) {
    Tween t = FloatTo(10, 5).SetSpeedBased().SetEase(Ease::Linear);  // 5 units per second
    Advance(1);
    EXPECT_FLOAT_EQ(value, 5);
    // Ten units at 5 per second take 2 s; the number passed as seconds is read as a speed.
    EXPECT_FLOAT_EQ(t.Duration(), 2);
    Advance(1);
    EXPECT_TRUE(!t.IsActive());

    auto& go = GameObject::Create("mover");
    go.transform().SetPosition({3, 4, 0});
    // The distance is the length of (3, 4, 0), so at 2.5 units per second the move takes 2 s and
    // is halfway after one.
    Tweens::Move(go.transform(), {0, 0, 0}, 2.5f).SetSpeedBased().SetEase(Ease::Linear);  // 5 units away
    Advance(1);
    EXPECT_EQ(go.transform().position(), Vector3(1.5f, 2, 0));
    Advance(1);
    EXPECT_EQ(go.transform().position(), Vector3(0, 0, 0));

    // Relative and speed-based at once: the distance is the offset's length.
    value = 1;
    // The offset of -4 leads from 1 to -3, a distance of 4, so 2 s at speed 2. Taking -4 as the
    // end would make the distance 5 and the duration 2.5 s.
    Tween r = FloatTo(-4, 2).SetRelative().SetSpeedBased().SetEase(Ease::Linear);
    Advance(1);
    EXPECT_FLOAT_EQ(value, -1);
    EXPECT_FLOAT_EQ(r.Duration(), 2);
    Advance(1);
    EXPECT_FLOAT_EQ(value, -3);
}

TEST_F(TweenTest, KeptTweenIsRetargetedAndRestartedLikeAProgressBar) {
    // The pattern of a slider that slides to each new progress over 0.5 s with one tween.
    Tween slide = FloatTo(0.5f, 0.5f).SetAutoKill(false).SetEase(Ease::Linear);
    Advance(0.25f, 2);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_TRUE(slide.IsActive()) << "kept after completion";
    EXPECT_TRUE(slide.IsComplete());
    EXPECT_FALSE(slide.IsPlaying());

    // The tween has completed, so new values alone would not move it; Restart sets it running from
    // the new start. Halfway from 0.5 to 1 is 0.75.
    slide.Play().ChangeValues(value, 1.0f, 0.5f).Restart();
    Advance(0.25f);
    EXPECT_FLOAT_EQ(value, 0.75f);
    // A second update halfway: restarts from the value reached and lasts a full 0.5 s.
    slide.ChangeValues(value, 0.25f, 0.5f).Restart();
    Advance(0.25f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    Advance(0.25f);
    EXPECT_FLOAT_EQ(value, 0.25f);

    // Restart keeps the values; Rewind goes back and pauses.
    slide.Restart();
    // Restart repeats the last pair of values, 0.75 to 0.25, and is at its midpoint here.
    Advance(0.25f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    slide.Rewind();
    EXPECT_FLOAT_EQ(value, 0.75f);
    Advance(0.25f);
    EXPECT_FLOAT_EQ(value, 0.75f);
    EXPECT_FALSE(slide.IsPlaying());

    // New start or end alone.
    slide.ChangeEndValue(2.0f, 1.0f).Play();
    // The start stays at 0.75, so half of the new 1 s lies midway to 2: 0.75 + 0.625 = 1.375.
    Advance(0.5f);
    EXPECT_FLOAT_EQ(value, 1.375f);
    slide.ChangeStartValue(0.0f).Restart();
    // The end of 2 and the duration of 1 s are kept from the previous change, so half a second
    // from 0 gives 1.
    Advance(0.5f);
    EXPECT_FLOAT_EQ(value, 1);
    // Values of another type are refused with a message.
    slide.ChangeValues(Vector3(), Vector3::one());
    EXPECT_TRUE(log().Contains(LogLevel::Error, "TWEEN: ChangeValues"));
    slide.Kill();
    EXPECT_FALSE(slide.IsActive());
}

TEST_F(TweenTest, PauseCompleteAndKillWithCompletion) {
    Tween t = FloatTo(4, 1).SetEase(Ease::Linear);
    Advance(0.25f);
    t.Pause();
    // Time spent paused is not made up later: the next 0.25 s after Play moves value from 1 to 2.
    Advance(0.5f);
    EXPECT_FLOAT_EQ(value, 1);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    Advance(0.25f);
    EXPECT_FLOAT_EQ(value, 2);

    bool completed = false;
    // A callback can still be attached while the tween runs. Killing with completion writes the
    // end value first, so value jumps from 2 to 4.
    t.OnComplete([&] { completed = true; }).Kill(/*complete=*/true);
    EXPECT_EQ(value, 4);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(t.IsActive());

    completed = false;
    Tween u = FloatTo(0, 1).OnComplete([&] { completed = true; });
    u.Kill();
    EXPECT_FALSE(completed) << "a plain kill does not complete";
    EXPECT_EQ(value, 4);
}

TEST_F(TweenTest, KillingFromCallbacksIsSafe) {
    // Both handles are declared before either tween because the callback captures them by
    // reference and uses them in a later update.
    Tween self, other;
    int selfUpdates = 0;
    float otherValue = 0;
    self = FloatTo(1, 1).OnUpdate([&] {
        ++selfUpdates;
        self.Kill();
        other.Kill();
    });
    other = Tween::FromTo(0.0f, 1.0f, 1, [&](float v) { otherValue = v; });
    Advance(0.25f);
    Advance(0.25f);
    EXPECT_EQ(selfUpdates, 1);
    // Tweens are updated in the order they were made, so self ends other while the same pass is
    // still under way. A pass has to cope with entries dying ahead of it.
    EXPECT_EQ(otherValue, 0) << "killed before its turn in the same update";
    EXPECT_EQ(Tween::ActiveCount(), 0);

    // A delayed call that kills itself and everything else.
    int calls = 0;
    Tween::DelayedCall(0, [&] {
        ++calls;
        Tween::KillAll();
    });
    Tween::DelayedCall(0, [&] { ++calls; });
    // Both calls are due in this update, but the first one kills the second before its turn.
    Advance(0.25f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, TweensCreatedInCallbacksStartWithTheNextUpdate) {
    // The inner tween runs from 0 to 1, so a value still at -1 proves that its setter has not run.
    float inner = -1;
    FloatTo(1, 0.25f).OnComplete([&] {
        Tween::FromTo(0.0f, 1.0f, 0.5f, [&](float v) { inner = v; }).SetEase(Ease::Linear);
    });
    Advance(0.25f);
    EXPECT_EQ(inner, -1);
    Advance(0.25f);
    EXPECT_FLOAT_EQ(inner, 0.5f);
}

TEST_F(TweenTest, DelayedCallsFireOnceAndCancelThroughTheirHandle) {
    std::vector<int> fired;
    Tween::DelayedCall(0.5f, [&] { fired.push_back(1); });
    Tween::DelayedCall(0, [&] { fired.push_back(2); });
    // A negative delay acts like zero: both calls fire in the first update, in the order they were
    // made.
    Tween::DelayedCall(-0.2f, [&] { fired.push_back(3); });
    Tween cancelled = Tween::DelayedCall(0.25f, [&] { fired.push_back(4); });
    cancelled.Kill();
    Advance(0.25f);
    EXPECT_EQ(fired, (std::vector<int>{2, 3}));
    Advance(0.25f);
    // The extra second shows that a fired call does not repeat and that the cancelled one stays
    // silent.
    Advance(1);
    EXPECT_EQ(fired, (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, KillByTargetStopsItsTweensAndSequencesHoldingThem) {
    auto& a = GameObject::Create("a");
    auto& b = GameObject::Create("b");
    Tweens::LocalMove(a.transform(), {1, 0, 0}, 1);
    Tweens::Scale(a.transform(), 2.0f, 1);
    Tween onB = Tweens::LocalMove(b.transform(), {1, 0, 0}, 1);
    // The rotation has not begun when its target is killed, yet it takes the whole sequence with
    // it. It and the sequence add one to the count of 3, next to the move and the scale.
    Sequence holding = Tween::Sequence().AppendInterval(0.5f).Append(Tweens::Rotate(a.transform(), {0, 0, 90}, 1));
    EXPECT_TRUE(Tween::IsTweening(&a.transform()));
    EXPECT_EQ(Tween::Kill(a.transform()), 3);
    EXPECT_FALSE(holding.IsActive());
    EXPECT_FALSE(Tween::IsTweening(&a.transform()));
    Advance(0.5f);
    EXPECT_EQ(a.transform().localPosition(), Vector3::zero());
    EXPECT_EQ(a.transform().localScale(), Vector3::one());
    EXPECT_TRUE(onB.IsActive());
    EXPECT_GT(b.transform().localPosition().x, 0);
}

TEST_F(TweenTest, TweenOfADestroyedTargetStopsWithoutTouchingIt) {
    auto& go = GameObject::Create("doomed");
    int writes = 0;
    bool killed = false;
    // This tween works through lambdas on value, so SetTarget is what ties its life to the object.
    // OnKill fires even though nobody called Kill.
    Tween t = FloatTo(1, 1).SetTarget(&go).OnUpdate([&] { ++writes; }).OnKill([&] { killed = true; });
    Tweens::LocalMove(go.transform(), {5, 0, 0}, 1);
    Advance(0.25f);
    EXPECT_EQ(writes, 1);
    DestroyImmediate(&go);
    Advance(0.25f);
    EXPECT_EQ(writes, 1);
    EXPECT_TRUE(killed);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, GroupStartsWhatItIsGivenAndKillsEverythingItHolds) {
    TweenGroup group;
    float a = 0, b = 0;
    // Paused first, so that the IsPlaying check proves Add set it running. Endless loops keep both
    // tweens from finishing by themselves, which leaves the group's Kill as the reason the count
    // drops to 0.
    Tween first = Tween::FromTo(0.0f, 1.0f, 1, [&](float v) { a = v; }).SetLoops(-1, LoopType::Yoyo).Pause();
    group.Add(first).Add(Tween::FromTo(0.0f, 1.0f, 1, [&](float v) { b = v; }).SetLoops(-1, LoopType::Yoyo));
    EXPECT_TRUE(first.IsPlaying()) << "adding a tween starts it";
    Advance(0.25f);
    EXPECT_GT(a, 0);
    EXPECT_EQ(group.Count(), 2);
    group.Kill();
    EXPECT_TRUE(group.IsEmpty());
    EXPECT_EQ(Tween::ActiveCount(), 0);
    // Still usable after a kill.
    group.Add(Tween::FromTo(0.0f, 1.0f, 1, [&](float v) { a = v; }));
    EXPECT_EQ(group.Count(), 1);
    group.Kill();
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, IntegerCountPassesEveryWholeNumber) {
    std::vector<int> seen;
    Tween::FromTo(0, 10, 0.6f, [&](int v) {
        // Several frames in a row deliver the same integer, so repeats are dropped and just the
        // changes are kept.
        if (seen.empty() || seen.back() != v) seen.push_back(v);
    }).SetEase(Ease::Linear);
    // 0.6 s is 36 frames, about 0.28 per frame, so no whole number can be jumped over. Four more
    // frames make sure the end is reached.
    for (int frame = 0; frame < 40; ++frame) Tween::ManualUpdate(1.0f / 60, 1.0f / 60);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(TweenTest, RotationTakesTheShortestWayUnlessAskedToTurnFully) {
    auto& go = GameObject::Create("turner");
    Transform& t = go.transform();
    t.SetRotation(Quaternion::Euler(0, 0, 10));
    // From 10 to 350 degrees the short way is 20 degrees backwards, which puts the midpoint at 0
    // and the end at -10. Angles between rotations are compared because one rotation has many
    // Euler forms.
    Tweens::Rotate(t, {0, 0, 350}, 1).SetEase(Ease::Linear);
    Advance(0.5f);
    EXPECT_NEAR(Quaternion::Angle(t.rotation(), Quaternion::identity()), 0, 0.01f) << "through 0, not 180";
    Advance(0.5f);
    EXPECT_NEAR(Quaternion::Angle(t.rotation(), Quaternion::Euler(0, 0, -10)), 0, 0.01f);

    t.SetLocalRotation(Quaternion::identity());
    Tweens::LocalRotate(t, {0, 0, 270}, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    // The full turn of 270 is at 135 halfway; the shortest way would be at -45.
    Advance(0.5f);
    EXPECT_NEAR(Quaternion::Angle(t.localRotation(), Quaternion::Euler(0, 0, 135)), 0, 0.01f);
}

TEST_F(TweenTest, RelativeMovesAndValueTypes) {
    auto& go = GameObject::Create("floater");
    go.transform().SetLocalPosition({1, 1, 0});
    // The offset is added to the position at the start, so y goes from 1 to 3 and is back at 2
    // halfway through the second loop.
    Tweens::LocalMoveBy(go.transform(), {0, 2, 0}, 1).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    Advance(1);
    EXPECT_EQ(go.transform().localPosition(), Vector3(1, 3, 0));
    Advance(0.5f);
    EXPECT_EQ(go.transform().localPosition(), Vector3(1, 2, 0));

    Vector2 v2;
    Color c = Color::white();
    Tween::To([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2(2, 4), 1).SetEase(Ease::Linear);
    // The two colours differ in alpha alone, so red must stay at 1 while alpha falls to 0.5.
    Tween::To([&] { return c; }, [&](Color v) { c = v; }, Color::white().WithAlpha(0), 1).SetEase(Ease::Linear);
    Advance(0.5f);
    EXPECT_EQ(v2, Vector2(1, 2));
    EXPECT_FLOAT_EQ(c.a, 0.5f);
    EXPECT_FLOAT_EQ(c.r, 1);
}

TEST_F(TweenTest, TimeScaleTweenDrivesTheEngineClock) {
    Time::SetTimeScale(1);
    // The tween runs on unscaled time; on scaled time it would slow itself down as it lowers the
    // clock. Halfway from 1 to 0.2 is 0.6.
    Tweens::TimeScale(0.2f, 1).SetEase(Ease::Linear).SetUpdate(true);
    Step(30, 1.0 / 60);
    EXPECT_NEAR(Time::timeScale(), 0.6f, 1e-3f);
    Step(40, 1.0 / 60);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
}

TEST_F(TweenTest, KillTimeScaleStopsEveryTimeScaleTweenAndNothingElse) {
    Time::SetTimeScale(1);
    Tweens::TimeScale(0.2f, 1).SetEase(Ease::Linear);
    Tweens::TimeScale(0.5f, 2).SetEase(Ease::Linear).SetUpdate(true);
    Tween other = FloatTo(1, 1);
    Step(6, 1.0 / 60);
    const float reached = Time::timeScale();
    // Proves that the tweens had begun to move the scale; otherwise an unchanged value at the end
    // would show nothing.
    ASSERT_LT(reached, 1);
    EXPECT_EQ(Tweens::KillTimeScale(), 2);
    EXPECT_TRUE(other.IsActive());
    Step(60, 1.0 / 60);
    EXPECT_FLOAT_EQ(Time::timeScale(), reached) << "left where the tweens had taken it";
}

TEST_F(TweenTest, FrameLoopAdvancesTweensAfterUpdatesAndResetDropsThem) {
    int calls = 0;
    Tween::DelayedCall(0, [&] { ++calls; });
    // One engine frame is enough for a call without delay, with no ManualUpdate from the test.
    Step();
    EXPECT_EQ(calls, 1);
    Tween kept = FloatTo(1, 10);
    FrameLoop::ResetAll();
    // Handles outlive the reset and can still be asked about a tween that is gone.
    EXPECT_FALSE(kept.IsActive());
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

}  // namespace
