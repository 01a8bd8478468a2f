/*
 * Checks the shortcut tweens for materials, sprites and UI components by comparing the properties
 * they drive halfway through. Each shortcut is tied to the object it is given, so the tweens can
 * be killed through that object and end when it is destroyed. Advance moves the tween library
 * directly, without running engine frames.
 */
#include <gtest/gtest.h>

#include "engine/render/RenderTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTweens.h"
#include "tests/engine/tween/TweenSteps.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;
using tween_testing::Advance;

namespace {

class ShortcutTweensTest : public testing_support::HeadlessFixture {};

TEST_F(ShortcutTweensTest, MaterialColourFadeAndFloatTweensTouchOnlyTheirProperty) {
    auto m = Material::Create("arrow");
    m->SetColor("_Color1", Color(1, 0, 0, 1));
    m->SetColor("_Color2", Color(0, 0, 1, 1));
    RenderTweens::Fade(*m, "_Color1", 0, 0.5f).SetEase(Ease::Linear);
    RenderTweens::Color(*m, "_Color2", Color(0, 1, 0, 1), 0.5f).SetEase(Ease::Linear);
    RenderTweens::Float(*m, "_Arc2", 360, 0.5f).SetEase(Ease::Linear);
    Advance(0.25f);
    // A fade changes alpha and keeps the red; the colour tween mixes blue and green half and half.
    EXPECT_EQ(m->GetColor("_Color1"), Color(1, 0, 0, 0.5f));
    EXPECT_EQ(m->GetColor("_Color2"), Color(0, 0.5f, 0.5f, 1));
    EXPECT_FLOAT_EQ(m->GetFloat("_Arc2"), 180);
    // The material is the target of the three tweens, so one call stops them, and the last update
    // must leave the arc at 180.
    EXPECT_EQ(Tween::Kill(*m), 3);
    Advance(0.25f);
    EXPECT_FLOAT_EQ(m->GetFloat("_Arc2"), 180);
}

TEST_F(ShortcutTweensTest, RendererAndUiTweensStopWithTheirComponent) {
    SpriteRenderer* sprite = nullptr;
    Slider* slider = nullptr;
    RectTransform* rect = nullptr;
    Image* image = nullptr;
    LoadScene("s", [&](Scene&) {
        sprite = &GameObject::Create("sprite").AddComponent<SpriteRenderer>();
        Canvas& canvas = Canvas::Create();
        rect = &RectTransform::Create("panel", canvas.GetComponent<RectTransform>());
        image = &rect->gameObject().AddComponent<Image>();
        slider = &rect->gameObject().AddComponent<Slider>();
    });
    std::vector<float> heard;
    // Listening to the slider shows that its tween goes through the value setter: one update, one
    // notification of 0.5.
    slider->onValueChanged += [&](float v) { heard.push_back(v); };
    RenderTweens::Fade(*sprite, 0, 1).SetEase(Ease::Linear);
    UiTweens::Value(*slider, 1, 1).SetEase(Ease::Linear);
    UiTweens::AnchorPos(*rect, {100, -50}, 1).SetEase(Ease::Linear);
    UiTweens::Scale(*rect, 2, 1).SetEase(Ease::Linear);
    UiTweens::Fade(*image, 0.5f, 1).SetEase(Ease::Linear);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.5f);
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    EXPECT_EQ(heard, std::vector<float>{0.5f});
    EXPECT_EQ(rect->anchoredPosition, Vector2(50, -25));
    EXPECT_EQ(rect->transform().localScale(), Vector3(1.5f, 1.5f, 1.5f));
    // The fade runs from an alpha of 1 to 0.5, so its midpoint is 0.75.
    EXPECT_FLOAT_EQ(image->color.a, 0.75f);
    // A destroyed sprite's tween ends without touching it; the others carry on.
    DestroyImmediate(&sprite->gameObject());
    Advance(0.5f);
    EXPECT_FLOAT_EQ(slider->value(), 1);
    // The slider's tween reached its end in this update and was killed on completion, so nothing
    // targets the slider any more.
    EXPECT_FALSE(Tween::IsTweening(slider));
}

}  // namespace
