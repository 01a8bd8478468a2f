/*
 * Runs two kinds of progress bar frame by frame in a scene without a display and checks their
 * values and timing. The linear bar has two sliders: one jumps to a new value at once and the
 * other trails behind it. The radial bar writes an angle into its sprite's material. Each test
 * calls Build first, then changes the bar and steps frames, at 60 to the second.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "framework/ui/InGameLinearAbstractProgressBar.h"
#include "framework/ui/InGameRadialAbstractProgressBar.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;
using KelvoGames::InGameLinearAbstractProgressBar;
using KelvoGames::InGameRadialAbstractProgressBar;

namespace {

class LinearBarTest : public testing_support::HeadlessFixture {
protected:
    void Build(float startValue) {
        LoadScene("bars", [&](Scene&) {
            Canvas& canvas = Canvas::Create();
            RectTransform& root = RectTransform::Create("bar", canvas.GetComponent<RectTransform>());
            back = &RectTransform::Create("back", &root).gameObject().AddComponent<Slider>();
            front = &RectTransform::Create("front", &root).gameObject().AddComponent<Slider>();
            bar = &root.gameObject().AddComponent<InGameLinearAbstractProgressBar>();
            // The sliders and start value are set inside the scene builder, before the bar first
            // uses them. Right after Build(0.8f) the back slider already reads 0.8.
            bar->_backSlider = back;
            bar->_frontSlider = front;
            bar->_currentValue = startValue;
        });
    }
    // Seconds until `slider` first reads `value`, stepping frames; -1 if it never does in 2 s.
    float SecondsUntil(Slider& slider, float value) {
        // 120 frames are the two seconds of the limit. The first step counts as 1/60 s, so the
        // result is never 0, even if the slider already holds the value.
        for (int frame = 1; frame <= 120; ++frame) {
            Step();
            if (std::abs(slider.value() - value) < 1e-4f) return frame / 60.0f;
        }
        return -1;
    }
    InGameLinearAbstractProgressBar* bar = nullptr;
    Slider* back = nullptr;
    Slider* front = nullptr;
};

TEST_F(LinearBarTest, FallingValueJumpsTheFrontAndTrailsTheBack) {
    Build(0.8f);
    EXPECT_FLOAT_EQ(back->value(), 0.8f);
    bar->SetValue(0.5f);
    EXPECT_FLOAT_EQ(front->value(), 0.5f);
    Step(24);  // the 0.4 s delay
    EXPECT_FLOAT_EQ(back->value(), 0.8f);
    // The wait has been used up by the steps above, so only the movement is measured. A change of
    // 0.3 takes 0.3 s, a full bar per second. The tolerance is a little over two frames.
    EXPECT_NEAR(SecondsUntil(*back, 0.5f), 0.3f, 0.04f);
    EXPECT_FLOAT_EQ(bar->GetValue(), 0.5f);
}

TEST_F(LinearBarTest, RisingValueJumpsTheBackAndTrailsTheFront) {
    Build(0.2f);
    bar->SetValue(0.6f);
    EXPECT_FLOAT_EQ(back->value(), 0.6f);
    EXPECT_FLOAT_EQ(front->value(), 0.2f);
    // A rise swaps the roles of the sliders. The total is the 0.4 s delay plus 0.4 s for a change
    // of 0.4.
    EXPECT_NEAR(SecondsUntil(*front, 0.6f), 0.4f + 0.4f, 0.04f);
}

TEST_F(LinearBarTest, StoredValueIsClampedAndOneLayerHidesTheBack) {
    Build(0);
    // Values are limited to 0 to 1, so 1.7 is stored as 1 and -3 as 0.
    bar->SetValue(1.7f);
    EXPECT_FLOAT_EQ(bar->GetValue(), 1);
    bar->SetValueImmediately(-3);
    EXPECT_FLOAT_EQ(bar->GetValue(), 0);
    EXPECT_FLOAT_EQ(front->value(), 0);

    bar->_useOneLayer = true;
    // Called by hand because the flag was changed after the scene had loaded, and Awake is where
    // it takes effect.
    bar->Awake();
    EXPECT_FALSE(back->gameObject().activeSelf());
    bar->SetValue(0.5f);
    EXPECT_NEAR(SecondsUntil(*front, 0.5f), 0.5f, 0.04f);  // no delay with one layer
}

TEST_F(LinearBarTest, AnimatedHideEndsInactiveAndShowBringsItBack) {
    Build(0);
    Step();
    auto hide = bar->Hide(false);
    // An animated hide returns a value, while the immediate Hide(true) below returns none and
    // deactivates the bar within the call.
    ASSERT_TRUE(hide.has_value());
    Step(30);
    EXPECT_FALSE(bar->gameObject().activeSelf());
    // The hidden bar stays at scale 0, so Show has to bring back the scale as well as activate the
    // object.
    EXPECT_FLOAT_EQ(bar->transform().localScale().x, 0);
    bar->Show();
    EXPECT_TRUE(bar->gameObject().activeSelf());
    Step(30);
    EXPECT_NEAR(bar->transform().localScale().x, 1, 1e-4f);
    EXPECT_FALSE(bar->Hide(true).has_value());
    EXPECT_FALSE(bar->gameObject().activeSelf());
}

TEST_F(LinearBarTest, ShowRightAfterAnAnimatedHideStaysShown) {
    Build(0);
    Step();
    bar->Hide(false);
    // Five frames leave the hide unfinished when Show is called.
    Step(5);
    bar->Show();
    // Long enough for the interrupted hide to have ended. If it were still running, its last step
    // would deactivate the bar again.
    Step(40);
    EXPECT_TRUE(bar->gameObject().activeSelf());
    EXPECT_NEAR(bar->transform().localScale().x, 1, 1e-4f);
}

class RadialBarTest : public testing_support::HeadlessFixture {
protected:
    void Build(bool hideAtStart) {
        LoadScene("ring", [&](Scene&) {
            GameObject& g = GameObject::Create("ring");
            // The height of 2 is the resting position that the lift test measures from.
            g.transform().SetLocalPosition({0, 2, 0});
            sprite = &g.AddComponent<SpriteRenderer>();
            sprite->shape = SpriteShape::Ring;
            bar = &g.AddComponent<InGameRadialAbstractProgressBar>();
            bar->_progressBar = sprite;
            bar->_hideAtStart = hideAtStart;
            bar->_scaleUpFactor = 2;
        });
    }
    // The angle runs against the value: 360 when the bar is empty and 0 when it is full.
    float Arc() { return sprite->material().GetFloat("_Arc2"); }
    SpriteRenderer* sprite = nullptr;
    InGameRadialAbstractProgressBar* bar = nullptr;
};

TEST_F(RadialBarTest, ArcFollowsTheValue) {
    Build(false);
    EXPECT_FLOAT_EQ(Arc(), 360);
    bar->SetValueImmediately(0.25f);
    // 360 * (1 - 0.25) = 270.
    EXPECT_FLOAT_EQ(Arc(), 270);
    EXPECT_FLOAT_EQ(bar->CalculateProgressAngle(), 270);
    bar->SetValue(1);  // 270 degrees at 360 a second
    // The change needs 270 / 360 = 0.75 s, or 45 frames. After 30 the arc is still open, and after
    // 50 it must be closed.
    Step(30);
    EXPECT_GT(Arc(), 1);
    Step(20);
    EXPECT_NEAR(Arc(), 0, 1e-3f);
}

TEST_F(RadialBarTest, ShowLiftsAndScalesAndHideReturns) {
    Build(false);
    // Nothing calls Show here: a bar not hidden at start shows itself, rising from height 2 to 3
    // and growing to its factor of 2.
    Step(20);
    EXPECT_NEAR(bar->transform().localPosition().y, 3, 1e-4f);
    EXPECT_NEAR(bar->transform().localScale().x, 2, 1e-4f);
    bar->Hide(false);
    Step(20);
    EXPECT_FALSE(bar->gameObject().activeSelf());
    EXPECT_NEAR(bar->transform().localPosition().y, 2, 1e-4f);
}

TEST_F(RadialBarTest, HiddenAtStartSitsAtScaleZero) {
    Build(true);
    Step();
    EXPECT_FALSE(bar->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(bar->transform().localScale().x, 0);
}

}  // namespace
