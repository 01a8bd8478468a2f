/*
 * Checks which pixel size a text is drawn at and how often it is measured to get there. SetUp
 * hands a fake render backend to the RenderSystem and keeps a raw pointer to it, so the tests can
 * read the recorded draws and the count of measurements. Each test builds a scene with one text
 * through Label or WorldText, changes its settings, steps frames and compares the last draw with
 * the box or the screen. The world tests reuse the same backend and add a camera.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

// Monospace metrics (0.6 em per character, lines 1.2 em high); remembers what it drew and how
// often it was asked to measure.
class MetricsBackend final : public RenderBackend {
public:
    MetricsBackend(int w, int h) : _w(w), _h(h) {}
    int width() const override { return _w; }
    int height() const override { return _h; }
    void Clear(Color) override {}
    void DrawTriangles(const RenderVertex*, int, const int*, int, bool) override {}
    void DrawImage(const Bitmap&, const ImageVertex*, Color) override {}
    // The horizontal anchor x becomes a left edge here: a text 600 wide at x = 540 starts at 540
    // when left aligned, at -60 when right aligned and at 240 when centred. It sizes the text
    // through Measure, not MeasureText, so that drawing doesn't raise the count the tests check.
    void DrawText(std::string_view text, float x, float top, float pixelSize, Color,
                  TextAlignment a) override {
        Vector2 size = Measure(text, pixelSize);
        float left = a == TextAlignment::Left    ? x
                     : a == TextAlignment::Right ? x - size.x
                                                 : x - size.x * 0.5f;
        drawn.push_back({std::string(text), pixelSize, left, top, size});
    }
    Vector2 MeasureText(std::string_view text, float pixelSize) override {
        ++measured;
        return Measure(text, pixelSize);
    }
    // Both results grow in proportion to px, so one measurement is enough to work out any other
    // size. The length is in bytes, which equals characters only for ASCII, and the height is that
    // of a single line.
    static Vector2 Measure(std::string_view text, float px) {
        return {float(text.size()) * px * 0.6f, px * 1.2f};
    }
    void Present() override {}

    struct Drawn {
        std::string text;
        float pixels, left, top;
        Vector2 size;
    };
    // Grows with every text drawn until a test clears it; LastDrawn does that before its frame.
    std::vector<Drawn> drawn;
    int measured = 0;

private:
    int _w, _h;
};

class TextBestFitTest : public testing_support::HeadlessFixture {
protected:
    // A canvas at its reference resolution: one canvas unit is one pixel.
    void SetUp() override {
        HeadlessFixture::SetUp();
        auto owned = std::make_unique<MetricsBackend>(1080, 1920);
        // Taken before the move, which leaves `owned` null; from then on the RenderSystem holds
        // the backend and this pointer only looks at it.
        backend = owned.get();
        RenderSystem::Get().SetBackend(std::move(owned));
    }
    // Loads a new scene on each call, so a label from an earlier call must not be used afterwards.
    // The text belongs to its game object; only a reference is returned.
    Text& Label(std::string text, float fontSize, Vector2 box) {
        Text* out = nullptr;
        LoadScene("ui", [&](Scene&) {
            auto& canvas = Canvas::Create();
            auto& rect = RectTransform::Create("Label", canvas.GetComponent<RectTransform>());
            rect.sizeDelta = box;
            out = &rect.gameObject().AddComponent<Text>();
            out->text = std::move(text);
            out->fontSize = fontSize;
        });
        return *out;
    }
    // Runs one frame and expects exactly one text in it. The result points into `drawn`, so it is
    // good only until the next call, which clears that vector.
    const MetricsBackend::Drawn& LastDrawn() {
        backend->drawn.clear();
        Step();
        EXPECT_EQ(backend->drawn.size(), 1u);
        return backend->drawn.back();
    }
    MetricsBackend* backend = nullptr;
};

TEST_F(TextBestFitTest, ATextShrinksToItsBoxOnlyWhenItWouldOverflowAndNotBelowItsMinimum) {
    struct Case {
        const char* text;
        float fontSize;
        Vector2 box;
        float minFontSize;
        // A range, because a fitted text may end a little inside its box: 300 / 600 gives 25, and
        // anything down to 23 passes.
        float expectAtMost, expectAtLeast;
    };
    // 20 characters at 50 are 600 wide and 60 high.
    const Case cases[] = {
        {"twenty characters!!!", 50, {700, 100}, 20, 50, 50},  // fits: drawn as authored
        {"twenty characters!!!", 50, {300, 100}, 20, 25, 23},  // too wide: halved, a little inside
        {"twenty characters!!!", 50, {900, 30}, 20, 25, 23},   // too tall: halved
        {"twenty characters!!!", 50, {60, 100}, 20, 20, 20},   // would need 5: stops at the minimum
        {"twenty characters!!!", 16, {60, 100}, 20, 16, 16},   // a minimum above the size is no floor
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.box.x) + " x " + std::to_string(c.box.y));
        Text& label = Label(c.text, c.fontSize, c.box);
        label.minFontSize = c.minFontSize;
        const auto& drawn = LastDrawn();
        EXPECT_LE(drawn.pixels, c.expectAtMost + 1e-3f);
        EXPECT_GE(drawn.pixels, c.expectAtLeast - 1e-3f);
        // At or below the minimum the text may overflow, so the box isn't checked. The fourth case
        // draws 20 characters at 20, 240 wide in a box of 60; the fifth keeps its 16 and is 192
        // wide.
        if (drawn.pixels > c.minFontSize) {
            EXPECT_LE(drawn.size.x, c.box.x + 1e-3f);
            EXPECT_LE(drawn.size.y, c.box.y + 1e-3f);
        }
    }
}

TEST_F(TextBestFitTest, BestFitCanBeSwitchedOffForATextThatMayOverflow) {
    Text& label = Label("twenty characters!!!", 50, {300, 100});
    // Same text and box as the "too wide" case above, which shrinks to about 25 with fitting on.
    label.bestFit = false;
    EXPECT_FLOAT_EQ(LastDrawn().pixels, 50);
}

TEST_F(TextBestFitTest, TheFittedSizeIsMeasuredOncePerStringNotEveryFrame) {
    Text& label = Label("twenty characters!!!", 50, {300, 100});
    Step(10);
    EXPECT_EQ(backend->measured, 1);
    label.text = "a new string";
    Step(10);
    EXPECT_EQ(backend->measured, 2);
    // Twelve characters at 50 would be 360 wide, so the new string has to be shrunk as well, from
    // its own measurement.
    EXPECT_LE(backend->drawn.back().size.x, 300);
    // A pop of the element's scale is worked out from the same measurement.
    label.transform().SetLocalScale(Vector3::one() * 1.1f);
    Step(5);
    EXPECT_EQ(backend->measured, 2);
}

class WorldTextFitTest : public TextBestFitTest {
protected:
    // The camera looks from z = -10, so a text at z = 0 is 10 units away, the depth used for the
    // pixel scale below.
    TextRenderer& WorldText(std::string text, float fontSize, Vector3 at) {
        TextRenderer* out = nullptr;
        LoadScene("world", [&](Scene&) {
            camera = &Camera::CreateMain({0, 0, -10});
            auto& go = GameObject::Create("Caption");
            go.transform().SetPosition(at);
            out = &go.AddComponent<TextRenderer>();
            out->text = std::move(text);
            out->fontSize = fontSize;
        });
        return *out;
    }
    Camera* camera = nullptr;
};

TEST_F(WorldTextFitTest, AWorldTextWhoseAnchorIsOnScreenStaysWhollyOnIt) {
    // Anchored right of the centre and far wider than the screen.
    TextRenderer& text = WorldText("Strike the second enemy!", 2, {2, 0, 0});
    const auto& drawn = LastDrawn();
    EXPECT_GE(drawn.left, 0);
    EXPECT_LE(drawn.left + drawn.size.x, 1080);
    // 24 characters fill the 1080 pixels at a size of 75; the bound of 864 catches a text shrunk
    // much further than needed.
    EXPECT_GT(drawn.size.x, 1080 * 0.8f) << "shrunk to the screen, not beyond";
    // Without it the text runs past the edge.
    text.keepOnScreen = false;
    // This call clears the vector that `drawn` points into, so all checks on the first draw come
    // before it.
    const auto& free = LastDrawn();
    EXPECT_GT(free.left + free.size.x, 1080);
}

TEST_F(WorldTextFitTest, AWorldTextWithABoxFitsItAndItsScalePopsFromOneMeasurement) {
    TextRenderer& text = WorldText("Champion!", 2, {0, 0, 0});
    text.maxSize = {4, 0};
    const float perUnit = camera->PixelsPerUnitAt(10);
    EXPECT_LE(LastDrawn().size.x, 4 * perUnit + 1e-2f);
    // Taken after the first draw, so that the measurement made for it is already in the baseline.
    int measured = backend->measured;
    for (float s : {1.05f, 1.1f, 1.15f, 1.2f, 1.15f, 1.1f, 1.0f}) {
        text.transform().SetLocalScale(Vector3::one() * s);
        const auto& drawn = LastDrawn();
        // The box grows with the element's scale: at 1.2 the limit is 4.8 units' worth of pixels.
        EXPECT_LE(drawn.size.x, 4 * perUnit * s + 1e-2f);
    }
    EXPECT_EQ(backend->measured, measured);
}

}  // namespace
