/*
 * Follows a picture from a file on disk to pixels read back from an offscreen render. The tests
 * write small files into a folder of their own, load them as sprites, and then either ask for
 * rasters directly or step a scene that holds a world renderer or a UI image. Pixels are read
 * after a step, because stepping is what draws the scene. The last test takes the failure path,
 * where an invalid sprite leaves the renderer's own shape to be drawn.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/OffscreenFixture.h"

using namespace engine;

namespace {

// Alpha is ignored. The default tolerance of 0.03 is about 7 steps of an 8-bit channel, which
// leaves room for blending and rounding.
bool Near(Color a, Color b, float tolerance = 0.03f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// A small picture of known colours: a green square on the left half, the right half empty.
constexpr const char* kHalfGreen =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50" viewBox="0 0 100 50">)"
    R"(<rect x="0" y="0" width="50" height="50" fill="#00FF00"/></svg>)";

class SpriteTest : public testing_support::OffscreenFixture {
protected:
    void SetUp() override {
        OffscreenFixture::SetUp();
        // The process id and the test name keep this folder apart from those of other tests, even
        // when several test processes run at once.
        folder = std::filesystem::temp_directory_path() /
                 ("sprite-test-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        OffscreenFixture::TearDown();
    }
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        // The temporary stream is destroyed at the end of this statement, so the file is flushed
        // and closed before its path is returned. Empty text still creates a file.
        std::ofstream(folder / name, std::ios::binary) << text;
        return folder / name;
    }
    // A sprite renderer at the origin, 4 x 2 world units, on a black background.
    SpriteRenderer& WorldSprite(SpritePtr sprite, SpriteShape fallback, Color color) {
        SpriteRenderer* out = nullptr;
        // The callback has to run before LoadScene returns, since `out` is dereferenced below, and
        // it can supply the picture only once, since it moves `sprite` away.
        LoadScene("sprites", [&](Scene&) {
            Camera::CreateMain().backgroundColor = Color::black();
            out = &GameObject::Create("sprite").AddComponent<SpriteRenderer>();
            out->shape = fallback;
            out->size = {4, 2};
            out->color = color;
            out->sprite = std::move(sprite);
        });
        return *out;
    }
    Color At(Vector3 world) {
        // The casts drop the fraction, which picks the pixel that contains the projected point.
        Vector3 s = Camera::main()->WorldToScreenPoint(world);
        return offscreen->ReadPixel(int(s.x), int(s.y));
    }
    std::filesystem::path folder;
};

TEST_F(SpriteTest, AnSvgIsRasterisedAtTheSizeItIsDrawnAndKeptForThatSize) {
    SpritePtr sprite = Sprite::Load(Write("half.svg", kHalfGreen));
    ASSERT_TRUE(sprite->valid());
    EXPECT_EQ(sprite->size(), Vector2(100, 50));
    const Bitmap* big = sprite->RasterFor({200, 100});
    ASSERT_NE(big, nullptr);
    EXPECT_GE(big->width, 200);
    EXPECT_LT(big->width, 230) << "a size step, not a much larger picture";
    EXPECT_NEAR(big->width, 2 * big->height, 2) << "the proportions are kept";
    // Column 10 of the middle row lies well inside the green half. Pixels are packed with alpha in
    // the top byte, so this value is opaque green, and the shift by 24 below leaves alpha alone.
    EXPECT_EQ(big->pixels[size_t(big->height / 2) * size_t(big->width) + 10], 0xFF00FF00u);
    EXPECT_EQ(big->pixels[size_t(big->height / 2) * size_t(big->width) + size_t(big->width) - 10] >> 24, 0u)
        << "the right half is transparent";
    // Comparing pointers shows that nothing was rasterised again for a request one pixel wider.
    EXPECT_EQ(sprite->RasterFor({201, 100}), big) << "the same size step draws from the same raster";
    EXPECT_LT(sprite->RasterFor({40, 20})->width, 50);
    EXPECT_EQ(Sprite::Load(folder / "half.svg"), sprite) << "a path is read once";
    EXPECT_EQ(log().Count(LogLevel::Warning), 0);
}

TEST_F(SpriteTest, ASpriteRendererDrawsThePictureKeepingItsProportionsInItsColourTint) {
    // 4 x 2 fits the 2:1 picture exactly: the green half on the left, the right half shows the
    // background through the transparent part.
    WorldSprite(Sprite::Load(Write("half.svg", kHalfGreen)), SpriteShape::Rectangle, Color::white());
    Step();
    // The sprite spans -2 to 2 across and -1 to 1 up, so x = -1 and x = 1 are the middles of its
    // halves, and y = 1.5 is above it.
    EXPECT_TRUE(Near(At({-1, 0, 0}), Color::green()));
    EXPECT_TRUE(Near(At({1, 0, 0}), Color::black()));
    EXPECT_TRUE(Near(At({-1, 1.5f, 0}), Color::black())) << "nothing outside the size";

    // Only the colour changes between the two steps, so the second frame must pick it up without a
    // new load. Green at alpha 0.5 over black gives 0.5 * 1 + 0.5 * 0 = 0.5.
    GameObject::Find("sprite")->GetComponent<SpriteRenderer>()->color = Color(1, 1, 1, 0.5f);
    Step();
    EXPECT_TRUE(Near(At({-1, 0, 0}), Color(0, 0.5f, 0), 0.03f)) << "the colour tints and fades it";
}

TEST_F(SpriteTest, AUiImageShowsItsSpriteInsteadOfItsShape) {
    SpritePtr sprite = Sprite::Load(Write("half.svg", kHalfGreen));
    LoadScene("ui", [&](Scene&) {
        Camera::CreateMain().backgroundColor = Color::black();
        auto& canvas = Canvas::Create();
        auto& rect = RectTransform::Create("Icon", canvas.GetComponent<RectTransform>());
        rect.sizeDelta = {400, 400};  // square: the 2:1 picture fills its middle band
        auto& image = rect.gameObject().AddComponent<Image>();
        image.color = Color::white();
        image.sprite = sprite;
    });
    Step();
    // The canvas scales 1080 x 1920 to 540 x 960: the box is 200 pixels wide around the centre.
    EXPECT_TRUE(Near(offscreen->ReadPixel(270 - 50, 480), Color::green()));
    // The image colour is white, so a plain shape drawn in place of the sprite would show white
    // here.
    EXPECT_TRUE(Near(offscreen->ReadPixel(270 + 50, 480), Color::black()));
    // The box covers rows 380 to 580, but the fitted picture is only 100 pixels high, rows 430 to
    // 530. Row 560 would be green if the picture were stretched to the box.
    EXPECT_TRUE(Near(offscreen->ReadPixel(270 - 50, 480 + 80), Color::black())) << "above the band";
}

TEST_F(SpriteTest, AnUnreadableFileWarnsOnceNamingItAndTheShapeIsDrawnInstead) {
    struct Case {
        const char* file;
        const char* contents;  // null: no such file
        const char* reason;
    };
    // (A truncated SVG is refused the same way, but SDL2_image 2.6 leaks a few bytes on it, which
    // the sanitizer build would report.)
    const Case cases[] = {
        {"missing.svg", nullptr, "no such file"},
        {"empty.svg", "", "empty"},
        {"text.svg", "this is not a picture", "SDL2_image"},
    };
    for (const Case& c : cases) {
        log().Clear();
        // Only a null pointer skips the write; the empty string is not null and produces a file of
        // zero bytes.
        std::filesystem::path path = c.contents ? Write(c.file, c.contents) : folder / c.file;
        SpritePtr sprite = Sprite::Load(path);
        EXPECT_FALSE(sprite->valid()) << c.file;
        EXPECT_EQ(sprite->RasterFor({64, 64}), nullptr) << c.file;
        // Checked after valid() and RasterFor, so neither of them may repeat the warning that
        // loading gave.
        EXPECT_EQ(log().Count(LogLevel::Warning), 1) << c.file;
        EXPECT_TRUE(log().Contains(LogLevel::Warning, path.string())) << c.file;
        EXPECT_TRUE(log().Contains(LogLevel::Warning, c.reason)) << c.file;

        WorldSprite(sprite, SpriteShape::Circle, Color::red());
        Step(3);
        EXPECT_TRUE(Near(At({0, 0, 0}), Color::red())) << c.file << ": the fallback shape shows";
        // This point is just inside the corner of the 4 x 2 box, where a rectangle would be red.
        // Even an ellipse filling the box misses it: 0.95² + 0.9² is about 1.71, more than 1.
        EXPECT_TRUE(Near(At({1.9f, 0.9f, 0}), Color::black())) << c.file << ": and it is the circle";
        EXPECT_EQ(log().Count(LogLevel::Warning), 1) << c.file << ": drawing it says nothing more";
        EXPECT_EQ(log().Count(LogLevel::Error), 0) << c.file;
    }
}

}  // namespace
