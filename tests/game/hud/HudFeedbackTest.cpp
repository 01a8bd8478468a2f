/*
 * Plays HUD feedback frame by frame in headless scenes: score counters, flying collectibles, emoji
 * and message tooltips, and a coloured screen border. A test builds its objects inside LoadScene,
 * triggers an animation, advances time with Step and reads text, scale, colour or object lifetime
 * in between. The step counts are worked out from the animation durations at about 60 frames a
 * second, so a changed duration means recounting the steps around it. The counter and collectible
 * tests share one camera and counter group made by Build, while the tooltip and border tests make
 * their own scenes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/hud/CollectibleHUDCollector.h"
#include "game/hud/EmojiconTooltip.h"
#include "game/hud/MessageTooltip.h"
#include "game/hud/ScoreGroupUIController.h"
#include "game/hud/ScreenWrongActionFeedback.h"
#include "game/hud/TextAnimationExtensions.h"
#include "game/input/CameraProjector.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

class HudTest : public testing_support::HeadlessFixture {
protected:
    // Makes a coin and a gem counter but no wood counter; the tests for a missing counter rely on
    // that gap.
    void Build() {
        LoadScene("hud", [&](Scene&) {
            camera = &Camera::CreateMain();
            camera->gameObject().AddComponent<CameraProjector>();
            Canvas& canvas = Canvas::Create();
            RectTransform& root = RectTransform::Create("scores", canvas.GetComponent<RectTransform>());
            group = &root.gameObject().AddComponent<ScoreGroupUIController>();
            for (ScoreType type : {ScoreType::Coin, ScoreType::Gem}) {
                RectTransform& counter = RectTransform::Create("counter", &root);
                RectTransform& icon = RectTransform::Create("icon", &counter);
                // The offset keeps the icon away from the counter's own origin, so a collectible
                // that flew to the counter instead of the icon would fail the arrival check.
                icon.anchoredPosition = {200, 400};
                RectTransform& label = RectTransform::Create("text", &counter);
                auto& ui = counter.gameObject().AddComponent<ScoreUIController>();
                ui.type = type;
                ui._imageTransform = icon;
                ui._scoreText = label.gameObject().AddComponent<Text>();
            }
        });
        // Nothing here fills the group's _scoreUIControllers. The group has to have gathered its
        // counters by the end of this step, because Counter searches that list.
        Step();
    }
    ScoreUIController& Counter(ScoreType type) {
        for (auto& ui : group->_scoreUIControllers)
            if (ui->type == type) return *ui;
        // Returning a reference leaves no way to report a missing counter, so the test is stopped
        // with an exception.
        throw std::runtime_error("no counter");
    }
    Camera* camera = nullptr;
    ScoreGroupUIController* group = nullptr;
};

TEST_F(HudTest, CountingShowsEveryNumberAndEndsOnTheLast) {
    Build();
    std::vector<int> seen;
    // The callback may repeat a value over several frames, so just the changes are kept. 0.6 s is
    // about 36 frames, or 3.6 per number on average, which leaves room for each to appear; 40
    // steps run past the end.
    TextAnimationExtensions::AnimateNumber(0, 10, 0.6f, [&](int v) {
        if (seen.empty() || seen.back() != v) seen.push_back(v);
    });
    Step(40);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 10);
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i], seen[i - 1] + 1);

    Text& text = *Counter(ScoreType::Coin)._scoreText;
    Counter(ScoreType::Coin).SetNumberWithAnimation(5, 12);
    Step(40);
    EXPECT_EQ(text.text, "12");
}

TEST_F(HudTest, PopsRestartFromTheRestScaleAndNeverOvershoot) {
    Build();
    ScoreUIController& coin = Counter(ScoreType::Coin);
    Transform& label = coin._scoreText->transform();
    coin.SetText("1");
    EXPECT_EQ(coin._scoreText->text, "1");
    float largest = 0;
    // Eight frames are about 0.13 s, which interrupts the first pop while the label is still
    // enlarged.
    for (int i = 0; i < 8; ++i) {
        Step();
        largest = std::max(largest, label.localScale().x);
    }
    coin.SetText("2");
    Step();
    EXPECT_LT(label.localScale().x, largest);  // back near the rest scale, going up again
    for (int i = 0; i < 40; ++i) {
        Step();
        largest = std::max(largest, label.localScale().x);
    }
    // The second pop began before the first had finished. If it grew from the current scale
    // instead of from 1, the peak would pass 1.25.
    EXPECT_LE(largest, 1.25f + 1e-4f);
    EXPECT_NEAR(label.localScale().x, 1, 1e-4f);
}

TEST_F(HudTest, ScoreTextGoesToTheFirstCounterOfItsTypeOnly) {
    Build();
    group->SetScoreText(ScoreType::Gem, "7");
    EXPECT_EQ(Counter(ScoreType::Gem)._scoreText->text, "7");
    EXPECT_EQ(Counter(ScoreType::Coin)._scoreText->text, "");
    group->SetScoreText(ScoreType::Wood, "3");  // no counter: nothing happens
    // A type without a counter yields a null transform, so callers must check before using it.
    EXPECT_EQ(group->GetScoreTransform(ScoreType::Wood), nullptr);
    EXPECT_EQ(group->GetScoreTransform(ScoreType::Gem), Counter(ScoreType::Gem).ImageTransform());
}

TEST_F(HudTest, CollectibleFliesUnderItsIconThenFinishes) {
    Build();
    GameObject& coin = GameObject::Create("coin");
    coin.transform().SetPosition({1, 1, 0});
    // The type is left at its default here, and the arrival check below expects that default to
    // lead to the coin counter.
    auto& collector = coin.AddComponent<CollectibleHUDCollector>();
    auto& pickup = coin.AddComponent<SphereCollider>();
    pickup.SetTrigger(true);
    collector._collider = pickup;
    Step();
    int finished = 0;
    Vector3 arrival;
    // The position is taken inside the handler because the coin is destroyed as part of finishing
    // and can't be read after the later steps.
    collector.CollectedFinishedEvent.Subscribe([&] {
        ++finished;
        arrival = camera->WorldToScreenPoint(coin.transform().position());
    });
    collector.Collect();
    EXPECT_FALSE(pickup.enabled());  // collected once only
    // As a child of the camera, the coin keeps its place in the view if the camera moves during
    // the flight.
    EXPECT_EQ(coin.transform().parent(), &camera->transform());
    // The flight is still under way after 20 frames, about 0.33 s, and over by 40, about 0.67 s.
    Step(20);
    EXPECT_EQ(finished, 0);
    Ref<GameObject> alive = coin;
    Step(20);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(alive);
    Vector3 icon = Counter(ScoreType::Coin).ImageTransform()->position();
    EXPECT_NEAR(arrival.x, icon.x, 0.5f);
    EXPECT_NEAR(arrival.y, icon.y, 0.5f);
    EXPECT_NEAR(arrival.z, 1, 1e-3f);
}

TEST_F(HudTest, CollectibleWithoutACounterFinishesAtOnceWithAWarning) {
    Build();
    GameObject& wood = GameObject::Create("log");
    auto& collector = wood.AddComponent<CollectibleHUDCollector>();
    collector.type = ScoreType::Wood;
    Step();
    int finished = 0;
    collector.CollectedFinishedEvent.Subscribe([&] { ++finished; });
    Ref<GameObject> alive = wood;
    // With no counter to fly to, the event fires inside Collect itself, before any frame runs. The
    // object's removal is checked after the next step.
    collector.Collect();
    EXPECT_EQ(finished, 1);
    Step();
    EXPECT_FALSE(alive);
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "Wood"));
}

class TooltipTest : public testing_support::HeadlessFixture {
protected:
    // A tooltip with its bubble and icon, as the HUD builds it.
    static EmojiconTooltip& CreateTooltip() {
        GameObject& g = GameObject::Create("tooltip");
        auto& tooltip = g.AddComponent<EmojiconTooltip>();
        tooltip._messageBg = GameObject::Create("bg", g.transform()).AddComponent<SpriteRenderer>();
        tooltip._icon = GameObject::Create("icon", g.transform()).AddComponent<SpriteRenderer>();
        return tooltip;
    }
};

TEST_F(TooltipTest, EmojiShowPopsFadesAndRestartsFromZero) {
    EmojiconTooltip* tooltip = nullptr;
    LoadScene("emoji", [&](Scene&) {
        tooltip = &CreateTooltip();
        tooltip->_showDuration = 0.2f;
        tooltip->_idleDuration = 0.5f;
        tooltip->_hideDuration = 0.2f;
        // Happy is listed twice on purpose. The first group is the one used, the second is
        // reported in a warning, and its picture "other" must not turn up among the names
        // collected below.
        tooltip->_emojiGroupContainer = {
            {EmojiconReactionType::Happy, {{"smile", SpriteShape::Circle}, {"grin", SpriteShape::RoundedRectangle}}},
            {EmojiconReactionType::Happy, {{"other", SpriteShape::Arrow}}},
        };
    });
    Step();
    EXPECT_FALSE(tooltip->gameObject().activeSelf());
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "Happy"));

    std::set<std::string> names;
    // Show is called again with no frame in between, so each call restarts the tooltip. With an
    // even choice between two pictures, 20 calls would miss one of them about twice in a million
    // runs.
    for (int i = 0; i < 20; ++i) {
        tooltip->Show(EmojiconReactionType::Happy);
        ASSERT_TRUE(tooltip->CurrentSprite().has_value());
        names.insert(tooltip->CurrentSprite()->name);
    }
    EXPECT_EQ(names, (std::set<std::string>{"grin", "smile"}));

    // 15 frames are 0.25 s: past the 0.2 s opening and well inside the 0.5 s idle time, so the
    // bubble is at full size and opaque.
    Step(15);
    EXPECT_TRUE(tooltip->gameObject().activeSelf());
    EXPECT_NEAR(tooltip->_messageBg->transform().localScale().x, 1, 1e-4f);
    EXPECT_NEAR(tooltip->_icon->color.a, 1, 1e-4f);
    tooltip->Show(EmojiconReactionType::Sad);  // no pictures: an empty icon
    EXPECT_FALSE(tooltip->CurrentSprite().has_value());
    EXPECT_FALSE(tooltip->_icon->enabled());
    // Show itself puts scale and alpha back to zero; no step has run since the call, so a leftover
    // full-size bubble would be caught here.
    EXPECT_FLOAT_EQ(tooltip->_messageBg->transform().localScale().x, 0);
    EXPECT_FLOAT_EQ(tooltip->_messageBg->color.a, 0);
    Step(60);  // 0.2 + 0.5 + 0.2 s
    EXPECT_FALSE(tooltip->gameObject().activeSelf());
}

TEST_F(TooltipTest, EmojiIconTakesThePicturesTintAndFadesIt) {
    EmojiconTooltip* tooltip = nullptr;
    const Color yellow(1, 0.8f, 0.1f), blue(0.2f, 0.4f, 0.9f);
    LoadScene("emoji", [&](Scene&) {
        tooltip = &CreateTooltip();
        tooltip->_showDuration = 0.2f;
        tooltip->_emojiGroupContainer = {
            {EmojiconReactionType::Happy, {{"smile", SpriteShape::Circle, yellow}}},
            {EmojiconReactionType::Sad, {{"frown", SpriteShape::Arrow, blue}}},
        };
    });
    Step();
    for (auto [type, tint] :
         {std::pair{EmojiconReactionType::Happy, yellow}, {EmojiconReactionType::Sad, blue}}) {
        // The second pass reuses the same tooltip, so the icon must swap yellow for blue and not
        // keep the earlier tint.
        tooltip->Show(type);
        EXPECT_FLOAT_EQ(tooltip->_icon->color.a, 0);  // the fade starts from clear
        Step(15);
        const Color shown = tooltip->_icon->color;
        EXPECT_NEAR(shown.r, tint.r, 1e-4f);
        EXPECT_NEAR(shown.g, tint.g, 1e-4f);
        EXPECT_NEAR(shown.b, tint.b, 1e-4f);
        EXPECT_NEAR(shown.a, 1, 1e-4f);
    }
}

TEST_F(TooltipTest, MessageSequenceTypesEachMessageInTurn) {
    MessageTooltip* tooltip = nullptr;
    LoadScene("message", [&](Scene&) {
        GameObject& g = GameObject::Create("bubble");
        tooltip = &g.AddComponent<MessageTooltip>();
        tooltip->_messageText = GameObject::Create("text", g.transform()).AddComponent<Text>();
    });
    Step();
    EXPECT_FLOAT_EQ(tooltip->transform().localScale().x, 0);
    Text& text = *tooltip->_messageText;
    // Leftover text has to be gone before typing starts, which the check for at most one character
    // after the pause confirms.
    text.text = "stale";
    const std::string message = "twenty characters!!!";  // 1.6 s to type
    auto sequence = tooltip->ShowMessageSequence({message, "bye"});
    Step(30);  // 0.2 s open + 0.3 s pause
    EXPECT_NEAR(tooltip->transform().localScale().x, 1.3f, 1e-3f);
    EXPECT_LE(text.text.size(), 1u);
    // 20 characters in 1.6 s is 0.08 s each, so 48 frames, or 0.8 s, give about 10. The bounds of
    // 5 and 15 leave slack for frame rounding, and the prefix check makes sure the characters come
    // in order.
    Step(48);  // half-way through the typing
    EXPECT_EQ(text.text, message.substr(0, text.text.size()));
    EXPECT_GT(text.text.size(), 5u);
    EXPECT_LT(text.text.size(), 15u);
    // This reaches 138 frames, or 2.3 s. Typing ended at 2.1 s and the message stays until 3.6 s.
    Step(60);
    EXPECT_EQ(text.text, message);
    // By now 238 frames, nearly 4 s, have passed and the next message may have begun, so the test
    // asks for a different text rather than an empty one.
    Step(100);  // 1.5 + 0.2 s after typing it is cleared
    EXPECT_NE(text.text, message);
    Step(200);
    // A finished sequence may report completion or may no longer be active; either counts as done.
    EXPECT_TRUE(sequence.IsComplete() || !sequence.IsActive());
    EXPECT_FLOAT_EQ(tooltip->transform().localScale().x, 0);
    EXPECT_EQ(text.text, "");
}

TEST_F(TooltipTest, EmptyMessageSequenceOpensPausesAndCloses) {
    MessageTooltip* tooltip = nullptr;
    LoadScene("message", [&](Scene&) { tooltip = &GameObject::Create("bubble").AddComponent<MessageTooltip>(); });
    Step();
    auto sequence = tooltip->ShowMessageSequence({});
    // Opening, pause and closing remain, 0.7 s in total, and no text component is assigned in this
    // scene.
    EXPECT_NEAR(sequence.Duration(), 0.2f + 0.3f + 0.2f, 1e-4f);
}

TEST_F(TooltipTest, WrongActionBorderFadesWithinItsMaximum) {
    ScreenWrongActionFeedback* feedback = nullptr;
    Image* border = nullptr;
    LoadScene("border", [&](Scene&) {
        Canvas& canvas = Canvas::Create();
        RectTransform& rt = RectTransform::Create("border", canvas.GetComponent<RectTransform>());
        border = &rt.gameObject().AddComponent<Image>();
        border->color = Color(1, 0, 0, 1);
        feedback = &canvas.gameObject().AddComponent<ScreenWrongActionFeedback>();
        feedback->_border = border;
        feedback->_showDuration = 0.1f;
        feedback->_hideDuration = 0.1f;
    });
    Step();
    // The border was authored opaque. Its alpha drops to zero at the start while its red is kept,
    // so later fades change alpha alone.
    EXPECT_FLOAT_EQ(border->color.a, 0);
    EXPECT_FLOAT_EQ(border->color.r, 1);
    feedback->SetBorderMaxAlpha(0.5f);
    feedback->Show(2, -1);
    Step(30);
    EXPECT_NEAR(border->color.a, 0.5f, 1e-4f);
    feedback->Hide();
    Step(10);
    EXPECT_NEAR(border->color.a, 0, 1e-4f);

    // A limit of 3 lies outside the alpha range and must act as 1, which the highest value seen
    // below confirms.
    feedback->SetBorderMaxAlpha(3);
    feedback->ShowAndHide();
    float highest = 0;
    int framesAtTop = 0;
    // 20 frames, about 0.33 s, cover the 0.1 s rise and the 0.1 s fall. Alpha is sampled on every
    // frame because the peak is too short to hit with one longer step.
    for (int i = 0; i < 20; ++i) {
        Step();
        highest = std::max(highest, border->color.a);
        if (border->color.a > 0.999f) ++framesAtTop;
    }
    EXPECT_NEAR(highest, 1, 1e-3f);
    EXPECT_LE(framesAtTop, 1);  // no pause at the top
    EXPECT_NEAR(border->color.a, 0, 1e-4f);
}

}  // namespace
