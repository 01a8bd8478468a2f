/*
 * Draws small scenes into an offscreen backend and judges them by the pixels that come out. The
 * scene tests build their objects in LoadScene, run a frame with Step, and then read pixels at
 * fixed spots or where WorldToScreenPoint puts a world point. A reading shows the last frame
 * drawn, so a change to an object needs another Step before it can be seen. The text size tests
 * use no scene: they drive SdlBackend directly and compare whole images and the number of font
 * sizes opened.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "tests/support/OffscreenFixture.h"

using namespace engine;

namespace {

// Compares red, green and blue one by one and ignores alpha. The default tolerance of 0.02 is
// about 5 steps of 255, so a channel that is 5 steps off passes and one that is 6 off fails.
bool Near(Color a, Color b, float tolerance = 0.02f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

class OffscreenDrawingTest : public testing_support::OffscreenFixture {
protected:
    // Call it inside a LoadScene callback. The tests keep the address of the returned component
    // for use after the frame.
    MeshRenderer& Capsule(const char* name, Vector3 at, Color fill) {
        auto& go = GameObject::Create(name);
        go.transform().SetPosition(at);
        auto& mesh = go.AddComponent<MeshRenderer>();
        mesh.mesh = PrimitiveMesh::Capsule;
        mesh.material().SetColor(Material::kColor, fill);
        mesh.material().SetColor(Material::kOutlineColor, Color::black());
        return mesh;
    }
};

TEST_F(OffscreenDrawingTest, CapsulesAppearWhereTheCameraProjectsThemWithOutlines) {
    Camera* camera = nullptr;
    MeshRenderer *blue = nullptr, *red = nullptr;
    LoadScene("capsules", [&](Scene&) {
        camera = &Camera::CreateMain();
        camera->backgroundColor = Color::white();
        blue = &Capsule("blue", {-2, 1, 0}, Color::blue());
        red = &Capsule("red", {2, -1, 0}, Color::red());
    });
    Step();

    Vector3 b = camera->WorldToScreenPoint(blue->transform().position());
    Vector3 r = camera->WorldToScreenPoint(red->transform().position());
    // Pixel y grows upwards here: the blue capsule at world y = 1 must land above 480.
    EXPECT_LT(b.x, 270);  // left and above the centre
    EXPECT_GT(b.y, 480);
    EXPECT_TRUE(Near(offscreen->ReadPixel(int(b.x), int(b.y)), Color::blue()));
    EXPECT_TRUE(Near(offscreen->ReadPixel(int(r.x), int(r.y)), Color::red()));
    // Upper end of the blue capsule (0.5 above its centre) is still blue; between them, background.
    Vector3 top = camera->WorldToScreenPoint({-2, 1.7f, 0});
    EXPECT_TRUE(Near(offscreen->ReadPixel(int(top.x), int(top.y)), Color::blue()));
    EXPECT_TRUE(Near(offscreen->ReadPixel(270, 480), Color::white()));
    // Walking right from the red capsule's centre we leave red through a black outline.
    bool sawOutline = false;
    // Fill and background both have full red, so no mix of the two comes near black; a dark pixel
    // on this walk can only be the outline. The wider tolerance accepts outline pixels that are
    // slightly mixed at the edge.
    for (int x = int(r.x); x < int(r.x) + 80; ++x)
        if (Near(offscreen->ReadPixel(x, int(r.y)), Color::black(), 0.1f)) sawOutline = true;
    EXPECT_TRUE(sawOutline);
}

TEST_F(OffscreenDrawingTest, SortingOrderBeatsDepthAndDepthOrdersTheRest) {
    Camera* camera = nullptr;
    LoadScene("order", [&](Scene&) {
        camera = &Camera::CreateMain();
        // All four squares are centred on the same x and y, so the middle pixel shows whichever
        // was drawn last.
        auto sprite = [](const char* name, float z, Color c, int order) {
            auto& go = GameObject::Create(name);
            go.transform().SetPosition({0, 0, z});
            auto& s = go.AddComponent<SpriteRenderer>();
            s.color = c;
            s.size = {4, 4};
            s.sortingOrder = order;
        };
        sprite("near red", -5, Color::red(), 0);
        sprite("far green", 5, Color::green(), 0);   // behind the red one: hidden by it
        sprite("far blue", 10, Color::blue(), 1);    // higher sorting order: drawn last
        sprite("far white", 8, Color::white(), -1);  // lower order: under everything
    });
    Step();
    // Blue is the farthest of the four at z = 10, yet its order of 1 puts it over red at z = -5.
    EXPECT_TRUE(Near(offscreen->ReadPixel(270, 480), Color::blue()));
    // With the blue one gone, red (nearer) covers green.
    GameObject::Find("far blue")->SetActive(false);
    // The picture still holds blue until another frame is drawn.
    Step();
    EXPECT_TRUE(Near(offscreen->ReadPixel(270, 480), Color::red()));
}

// A camera close over a wide floor, looking down at a runner standing on it: the floor reaches
// behind the camera, and its centre is nearer than the runner.
TEST_F(OffscreenDrawingTest, FloorReachingBehindACloseCameraIsCutAndStaysUnderWhatStandsOnIt) {
    Camera* camera = nullptr;
    MeshRenderer* runner = nullptr;
    const Color grass(0.3f, 0.7f, 0.3f);
    LoadScene("floor", [&](Scene&) {
        camera = &Camera::CreateMain({0, 3, -2});
        camera->transform().SetRotation(Quaternion::Euler(30, 0, 0));
        camera->backgroundColor = Color::white();
        auto& floor = GameObject::Create("floor");
        floor.transform().SetPosition({0, -0.25f, 0});
        // Scaled to 20 along z around 0, the floor runs from z = -10 to 10, while the camera
        // stands at z = -2.
        floor.transform().SetLocalScale({20, 0.5f, 20});
        auto& mesh = floor.AddComponent<MeshRenderer>();
        mesh.material().SetColor(Material::kColor, grass);
        mesh.material().SetColor(Material::kOutlineColor, Color::black());
        runner = &Capsule("runner", {0, 1, 6}, Color::red());
    });
    Step();
    // These two asserts guard the setup: without them a moved camera could let the test pass
    // without meeting the hard case. Looking down by 30 degrees, the floor's centre lies about 3.4
    // deep and the runner about 7.9, so sorting by centres alone would paint the floor over the
    // runner. The floor's near edge lies at about -5.4.
    ASSERT_LT(camera->WorldToCameraSpace({0, -0.25f, 0}).z, camera->WorldToCameraSpace({0, 1, 6}).z);
    ASSERT_LT(camera->WorldToCameraSpace({0, 0, -10}).z, 0.0f);  // the floor's near edge is behind
    const Vector3 r = camera->WorldToScreenPoint(runner->transform().position());
    EXPECT_TRUE(Near(offscreen->ReadPixel(int(r.x), int(r.y)), Color::red()));
    // The floor fills the lower screen (no outline from its cut edge), and the sky stays above.
    for (int x : {20, 270, 520}) EXPECT_TRUE(Near(offscreen->ReadPixel(x, 20), grass)) << x;
    EXPECT_TRUE(Near(offscreen->ReadPixel(270, 950), Color::white()));
}

TEST_F(OffscreenDrawingTest, TextIsDrawnInItsColour) {
    LoadScene("text", [&](Scene&) {
        Camera::CreateMain().backgroundColor = Color::black();
        auto& go = GameObject::Create("label");
        auto& text = go.AddComponent<TextRenderer>();
        text.text = "HELLO";
        text.fontSize = 2;
        text.color = Color::yellow();
    });
    Step();
    // Glyph shapes depend on the font, so the test counts yellow samples instead of expecting them
    // at given spots. Every second pixel both ways gives 100 x 170 = 17000 samples, of which more
    // than 50 must be lit.
    int lit = 0;
    for (int y = 380; y < 580; y += 2)
        for (int x = 100; x < 440; x += 2)
            if (Near(offscreen->ReadPixel(x, y), Color::yellow(), 0.1f)) ++lit;
    EXPECT_GT(lit, 50);
    // An empty string must draw nothing, and nothing of the earlier frame may remain.
    GameObject::Find("label")->GetComponent<TextRenderer>()->text.clear();
    Step();
    EXPECT_TRUE(Near(offscreen->ReadPixel(270, 480), Color::black()));
}

TEST_F(OffscreenDrawingTest, RingCutsItsArcFromTheMaterialAndArrowBlendsItsGradient) {
    SpriteRenderer* ring = nullptr;
    LoadScene("shapes", [&](Scene&) {
        Camera::CreateMain().backgroundColor = Color::black();
        auto& r = GameObject::Create("ring");
        ring = &r.AddComponent<SpriteRenderer>();
        ring->shape = SpriteShape::Ring;
        ring->size = {4, 4};
        ring->material().SetFloat("_Arc2", 90);  // the top-right quarter is cut
    });
    Camera* camera = Camera::main();
    Step();
    // Reads the pixel under a world point in the last drawn frame, so call it after Step.
    auto at = [&](Vector3 w) {
        Vector3 s = camera->WorldToScreenPoint(w);
        return offscreen->ReadPixel(int(s.x), int(s.y));
    };
    // A size of 4 gives an outer radius of 2, so a radius of 1.75 falls on the band. At 45 degrees
    // that is 1.75 x 0.7071, about 1.24 along each axis.
    float mid = 1.75f * 0.7071f;  // on the band, at 45 degrees
    EXPECT_TRUE(Near(at({-mid, mid, 0}), Color::white()));
    EXPECT_TRUE(Near(at({-mid, -mid, 0}), Color::white()));
    EXPECT_TRUE(Near(at({mid, mid, 0}), Color::black()));  // cut
    EXPECT_TRUE(Near(at({0, 0, 0}), Color::black()));      // the hole

    ring->shape = SpriteShape::Arrow;
    // This pivot puts the object's position at the middle of the arrow's tail, so the arrow runs
    // from y = 0 to y = 4. The samples at 0.2 and 3.6 lie 5% and 90% of the way up, where an even
    // blend leaves about 0.95 and 0.1 of the red.
    ring->pivot = {0.5f, 0};
    ring->size = {1, 4};
    ring->material().SetColor("_Color1", Color::red());
    ring->material().SetColor("_Color2", Color::blue());
    Step();
    Color tail = at({0, 0.2f, 0}), tip = at({0, 3.6f, 0});
    EXPECT_GT(tail.r, 0.8f);
    EXPECT_GT(tip.b, 0.8f);
    EXPECT_LT(tip.r, 0.3f);
}

TEST_F(OffscreenDrawingTest, TriangleStandsOnTheBottomOfItsSizeWithItsApexAtTheTop) {
    LoadScene("triangle", [&](Scene&) {
        Camera::CreateMain().backgroundColor = Color::black();
        auto& sprite = GameObject::Create("triangle").AddComponent<SpriteRenderer>();
        sprite.shape = SpriteShape::Triangle;
        // Around the centre this spans x from -2 to 2 and y from -1.5 to 1.5.
        sprite.size = {4, 3};
        sprite.color = Color::yellow();
    });
    Camera* camera = Camera::main();
    Step();
    auto at = [&](Vector3 w) {
        Vector3 s = camera->WorldToScreenPoint(w);
        return offscreen->ReadPixel(int(s.x), int(s.y));
    };
    // The half width shrinks evenly from 2 at the base to 0 at the apex. At y = -1.4 it is about
    // 1.93, so 1.8 is inside; at y = 1.3 it is about 0.13, so only the middle is filled and 1.5 is
    // well outside.
    EXPECT_TRUE(Near(at({-1.8f, -1.4f, 0}), Color::yellow())) << "the base's ends";
    EXPECT_TRUE(Near(at({1.8f, -1.4f, 0}), Color::yellow()));
    EXPECT_TRUE(Near(at({0, 1.3f, 0}), Color::yellow())) << "under the apex";
    EXPECT_TRUE(Near(at({-1.5f, 1.3f, 0}), Color::black())) << "the top corners stay empty";
    EXPECT_TRUE(Near(at({1.5f, 1.3f, 0}), Color::black()));
}

TEST_F(OffscreenDrawingTest, ParticlesAndTrailsDraw) {
    ParticleSystem* particles = nullptr;
    TrailRenderer* trail = nullptr;
    LoadScene("effects", [&](Scene&) {
        Camera::CreateMain().backgroundColor = Color::black();
        auto& p = GameObject::Create("burst");
        particles = &p.AddComponent<ParticleSystem>();
        // With no steady rate, the burst of 50 at time 0 is the only source, which makes the count
        // exact. Zero speed keeps the particles on the centre pixel, and without fading they keep
        // their full green.
        particles->rateOverTime = 0;
        particles->bursts = {{0, 50}};
        particles->startSpeed = FloatRange(0);
        particles->startSize = FloatRange(1);
        particles->startColor = Color::green();
        particles->fadeOut = false;
        auto& t = GameObject::Create("mover");
        t.transform().SetPosition({-3, -3, 0});
        trail = &t.AddComponent<TrailRenderer>();
        trail->time = 10;
        trail->startWidth = trail->endWidth = 0.5f;
        trail->startColor = trail->endColor = Color::red();
    });
    Step();
    EXPECT_EQ(particles->particleCount(), 50);
    EXPECT_TRUE(Near(offscreen->ReadPixel(270, 480), Color::green()));
    // One frame per position lets the trail follow the mover from x = -3 to -0.3. The sample at x
    // = -2 falls between the stops at -2.1 and -1.8, so it tests the stretch joining two
    // positions.
    for (int i = 0; i < 10; ++i) {
        trail->transform().SetPosition({-3.0f + i * 0.3f, -3, 0});
        Step();
    }
    Vector3 s = Camera::main()->WorldToScreenPoint({-2, -3, 0});
    EXPECT_TRUE(Near(offscreen->ReadPixel(int(s.x), int(s.y)), Color::red()));
}

TEST_F(OffscreenDrawingTest, TranslucentShapesBlendOnceWithoutSeams) {
    LoadScene("glass", [&](Scene&) {
        Camera::CreateMain().backgroundColor = Color::black();
        auto& s = GameObject::Create("disc").AddComponent<SpriteRenderer>();
        s.shape = SpriteShape::Circle;
        s.size = {6, 6};
        s.color = Color(1, 1, 1, 0.5f);
    });
    Step();
    // Every pixel well inside the disc is the same half grey: no fan edge is covered twice or
    // left out.
    Color first = offscreen->ReadPixel(270, 480);
    // Half white over black gives 0.5. A pixel covered twice would give 0.75 and one left out 0,
    // so the exact comparison below exposes either.
    EXPECT_NEAR(first.r, 0.5f, 0.01f);
    for (int y = 400; y < 560; ++y)
        for (int x = 190; x < 350; ++x) ASSERT_EQ(offscreen->ReadPixel(x, y), first) << x << "," << y;
}

TEST_F(OffscreenDrawingTest, ScreenshotIsAPngFile) {
    LoadScene("shot", [&](Scene&) { Camera::CreateMain(); });
    Step();
    auto path = std::filesystem::temp_directory_path() / "rd-offscreen-test.png";
    // A file left by an earlier run must not satisfy the size check.
    std::filesystem::remove(path);
    ASSERT_TRUE(offscreen->SavePng(path));
    EXPECT_GT(std::filesystem::file_size(path), 100u);
    std::filesystem::remove(path);
    // A path that can't be written gives false and an error naming the path, not an exception.
    EXPECT_FALSE(offscreen->SavePng("/nonexistent-dir/x.png"));
    EXPECT_TRUE(log().Contains(LogLevel::Error, "/nonexistent-dir/x.png"));
}

// White text on black, one frame of it.
void DrawFrame(SdlBackend& backend, std::initializer_list<std::pair<float, float>> sizesAt) {
    // Clearing first means the pixels read later come from this frame alone.
    backend.Clear(Color::black());
    for (auto [x, size] : sizesAt) backend.DrawText("-5", x, 10, size, Color::white(), TextAlignment::Center);
    backend.Present();
}

struct Ink {
    long sum = 0;  // red channel over every pixel
    // The bounds start inside out, so the first inked pixel sets all four. A blank image leaves
    // left greater than right and a sum of 0.
    int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
};

Ink InkOf(const SdlBackend& backend) {
    Ink ink;
    for (int y = 0; y < backend.height(); ++y)
        for (int x = 0; x < backend.width(); ++x) {
            // Rounded to a byte, so faint edge pixels count as ink and only pure black is skipped.
            const int r = int(std::lround(backend.ReadPixel(x, y).r * 255));
            if (r == 0) continue;
            ink.sum += r;
            ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
        }
    return ink;
}

// Exact comparison with no tolerance. It walks the size of the first image, so the second must be
// at least as large.
bool SamePixels(const SdlBackend& a, const SdlBackend& b) {
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.ReadPixel(x, y) != b.ReadPixel(x, y)) return false;
    return true;
}

TEST(TextSizeTest, AShrinkingTextIsScaledFromOneRenderingUntilItSettles) {
    auto shrinking = SdlBackend::CreateOffscreen(200, 120);
    DrawFrame(*shrinking, {{100, 40}});
    // Later counts are compared with this one, so it doesn't matter how many sizes the first frame
    // opens.
    const int opened = shrinking->fontSizesOpened();
    // A damage number shrinking by a tenth of a pixel a frame, a fifth of its size in all.
    for (float size = 39.5f; size > 32.95f; size -= 0.1f) {
        DrawFrame(*shrinking, {{100, size}});
        ASSERT_EQ(shrinking->fontSizesOpened(), opened) << size;
        // Repeated subtraction of 0.1 drifts a little, so 36 is matched within 0.01; its
        // neighbours 35.9 and 36.1 are still skipped.
        if (std::abs(size - 36) > 0.01f) continue;
        // Halfway, it looks like the text rendered at that size: as much ink, in the same place.
        auto rendered = SdlBackend::CreateOffscreen(200, 120);
        DrawFrame(*rendered, {{100, 36}});
        const Ink scaled = InkOf(*shrinking), exact = InkOf(*rendered);
        // Scaled glyphs have slightly different edges from rendered ones, so the ink may differ by
        // 8% and each bound by one pixel.
        EXPECT_NEAR(double(scaled.sum) / double(exact.sum), 1.0, 0.08);
        for (auto [a, b] : {std::pair{scaled.left, exact.left},
                            {scaled.right, exact.right},
                            {scaled.top, exact.top},
                            {scaled.bottom, exact.bottom}})
            EXPECT_LE(std::abs(a - b), 1);
    }
    // Held at one size, it is rendered at that size again.
    for (int frame = 0; frame < 31; ++frame) DrawFrame(*shrinking, {{100, 33}});
    // Exactly one more size is opened over the 31 frames, and from then on the match must be
    // exact.
    EXPECT_EQ(shrinking->fontSizesOpened(), opened + 1);
    auto rendered = SdlBackend::CreateOffscreen(200, 120);
    DrawFrame(*rendered, {{100, 33}});
    EXPECT_TRUE(SamePixels(*shrinking, *rendered));
}

TEST(TextSizeTest, TheSameWordsAtTwoSizesAreEachDrawnAsRendered) {
    auto twice = SdlBackend::CreateOffscreen(200, 120);
    // Repeating the frame gives the backend earlier renderings of the same text to reuse; the 34
    // must still not be scaled from the 40.
    for (int frame = 0; frame < 3; ++frame) DrawFrame(*twice, {{60, 40}, {150, 34}});
    // The smaller one first: nothing could be scaled down to it.
    auto once = SdlBackend::CreateOffscreen(200, 120);
    DrawFrame(*once, {{150, 34}, {60, 40}});
    EXPECT_TRUE(SamePixels(*twice, *once));
    EXPECT_EQ(twice->fontSizesOpened(), once->fontSizesOpened());
}

TEST(FontLibraryTest, AMissingFontNamesThePathsTried) {
    FontLibrary::SetFontPath("/no/such/font.ttf");
    try {
        SdlBackend::CreateOffscreen(10, 10);
        // Reached only when nothing was thrown. An exception of another type passes the catch and
        // fails the test.
        ADD_FAILURE() << "expected FontNotFoundError";
    } catch (const FontNotFoundError& e) {
        EXPECT_NE(std::string(e.what()).find("/no/such/font.ttf"), std::string::npos);
    }
    // The path is static and would outlive this test, so it is put back to the default. The
    // creation below also shows that the earlier failure doesn't stick.
    FontLibrary::SetFontPath(std::nullopt);
    EXPECT_NO_THROW(SdlBackend::CreateOffscreen(10, 10));
}

}  // namespace
