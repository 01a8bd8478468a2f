// The main scene's picture, drawn offscreen: the ground fills the screen below it on every phone
// shape, strong strikes shake the view and let it settle back, and a head strike holds the picture
// for a moment while the game goes on.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/scenes/MainScene.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlBackend.h"
#include "game/cameras/HitFeedback.h"
#include "game/flow/ArenaBlockLook.h"
#include "game/flow/LevelLook.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

float Distance(Color a, Color b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

class SceneLookTest : public testing_support::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        Prefs::DeleteAll();
    }
    SdlBackend& Build(int width, int height) {
        auto backend = SdlBackend::CreateOffscreen(width, height);
        SdlBackend& offscreen = *backend;
        RenderSystem::Get().SetBackend(std::move(backend));
        Prefs::SetInt("CurrentLevel", 1);
        LoadScene("MainScene", [](Scene& scene) { content::BuildMainScene(scene); });
        ScriptedInput::Install();
        Step(30);
        return offscreen;
    }
    static HitFeedback& Feedback() { return *Camera::main()->GetComponent<HitFeedback>(); }
};

TEST_F(SceneLookTest, TheGroundFaceReachesTheBottomEdgeOnEveryPhoneShape) {
    struct Size {
        int width, height;
    };
    for (Size size : {Size{540, 960}, Size{720, 1280}, Size{1080, 1920}, Size{540, 1170}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        SdlBackend& offscreen = Build(size.width, size.height);
        RenderSystem::Get().RenderFrame(offscreen);
        const LevelLook* look = FindObjectOfType<LevelLook>();
        ASSERT_NE(look, nullptr);
        const Camera& camera = *Camera::main();
        const float groundTop = camera.WorldToScreenPoint({0, look->groundTop, 0}).y;
        const float lip =
            ArenaBlockLook::kGroundLip * camera.PixelsPerUnitAt(-camera.transform().position().z);
        ASSERT_GT(groundTop - lip, 10) << "the ground's top is not above the bottom edge";
        // Down a column at the screen's edge (clear of the hints), from under the lip to the last
        // row, nothing of the sky or of the bare background shows.
        for (int x : {2, size.width - 3})
            for (int y = 0; y < int(groundTop - lip) - 2; y += 3) {
                const Color pixel = offscreen.ReadPixel(x, y);
                for (Color sky : {camera.backgroundColor, look->palette.skyBottom, look->palette.farHills,
                                  look->palette.nearSkyline})
                    ASSERT_GT(Distance(pixel, sky), 0.08f) << "sky at (" << x << ", " << y << ")";
            }
        // Above the ground the backdrop is a gradient, not one flat colour.
        const Color high = offscreen.ReadPixel(size.width / 2, int(size.height * 0.8f));
        const Color low =
            offscreen.ReadPixel(size.width / 2, int(groundTop + (size.height - groundTop) * 0.45f));
        EXPECT_GT(Distance(high, low), 0.05f);
    }
}

TEST_F(SceneLookTest, AStrongStrikeShakesTheViewBrieflyAWeakOneNot) {
    Build(540, 960);
    Transform& camera = Camera::main()->transform();
    const Vector3 rest = camera.position();

    Feedback().Strike(1, BodyType::ArmLeg);
    Step(3);
    EXPECT_EQ(camera.position(), rest);

    Feedback().Strike(5, BodyType::Spine);
    float moved = 0;
    for (int i = 0; i < 6; ++i) {
        Step();
        moved = std::max(moved, (camera.position() - rest).magnitude());
        EXPECT_FLOAT_EQ(camera.position().z, rest.z) << "the shake stays in the play plane";
    }
    EXPECT_GT(moved, 0.02f);
    EXPECT_LT(moved, 0.75f) << "a few pixels, not a jolt";
    Step(30);  // half a second: the shake is over
    EXPECT_NEAR((camera.position() - rest).magnitude(), 0, 1e-5f);
}

TEST_F(SceneLookTest, AHeadStrikeHoldsThePictureForAMomentWhileTheGameRuns) {
    Build(540, 960);
    RenderSystem& render = RenderSystem::Get();
    const int held = render.heldFrameCount();
    Feedback().Strike(1, BodyType::Spine);
    Step(2);
    EXPECT_EQ(render.heldFrameCount(), held) << "only the head holds the picture";

    Feedback().Strike(1, BodyType::Head);
    const float gameTime = Time::time();
    Step(12);
    // 0.07 s of real time at 60 frames a second.
    EXPECT_GE(render.heldFrameCount() - held, 3);
    EXPECT_LE(render.heldFrameCount() - held, 5);
    EXPECT_FALSE(render.holdingFrame());
    EXPECT_GT(Time::time(), gameTime + 0.15f) << "the game goes on under the held picture";
}

}  // namespace
