// The backdrop paints every pixel of the view opaquely, so the frame is drawn without a clear: what
// the screen held before never shows through, wherever the horizon falls. A skyline is one shape,
// with no seam where its segments meet.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlBackend.h"
#include "game/flow/SceneBackdrop.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

class SceneBackdropTest : public testing_support::HeadlessFixture {
protected:
    std::vector<Color> FrameOver(Color before, float groundTop) {
        backdrop->fallbackGroundTop = groundTop;
        offscreen->Clear(before);
        RenderSystem::Get().RenderFrame(*offscreen);
        std::vector<Color> pixels;
        for (int y = 0; y < offscreen->height(); ++y)
            for (int x = 0; x < offscreen->width(); ++x) pixels.push_back(offscreen->ReadPixel(x, y));
        return pixels;
    }
    std::unique_ptr<SdlBackend> offscreen = SdlBackend::CreateOffscreen(90, 160);
    SceneBackdrop* backdrop = nullptr;
};

TEST_F(SceneBackdropTest, NothingOfTheLastFrameShowsThroughWhereverTheHorizonFalls) {
    LoadScene("backdrop", [this](Scene&) {
        Camera::CreateMain();
        backdrop = &GameObject::Create("Backdrop").AddComponent<SceneBackdrop>();
    });
    Step();
    ASSERT_TRUE(backdrop->CoversView());
    // Ground tops that put the horizon on a pixel boundary, inside a row, below and above the view.
    for (float groundTop : {-13.85f, -3.3f, -1.0f, 0.37f, -100.0f, 100.0f}) {
        const auto overMagenta = FrameOver(Color(1, 0, 1, 1), groundTop);
        const auto overBlack = FrameOver(Color::black(), groundTop);
        int differ = 0;
        for (size_t i = 0; i < overMagenta.size(); ++i)
            if (!(overMagenta[i] == overBlack[i])) ++differ;
        EXPECT_EQ(differ, 0) << "pixels showing the last frame with the ground top at " << groundTop;
    }
}

TEST_F(SceneBackdropTest, TheSkylineShowsNoSeamWhereItsSegmentsMeet) {
    offscreen = SdlBackend::CreateOffscreen(540, 960);
    Camera* camera = nullptr;
    LoadScene("backdrop", [&](Scene&) {
        camera = &Camera::CreateMain();
        backdrop = &GameObject::Create("Backdrop").AddComponent<SceneBackdrop>();
    });
    Step();
    FrameOver(Color::black(), -1.0f);
    const float horizon = camera->WorldToScreenPoint({0, -1.0f, 0}).y;
    ASSERT_GT(horizon, 0);
    ASSERT_LT(horizon, 900);
    // Just above the horizon the near hills cover the whole width, in one colour.
    const int row = int(std::ceil(horizon)) + 2;
    const Color middle = offscreen->ReadPixel(270, row);
    int seams = 0;
    for (int x = 2; x < 538; ++x)
        if (!(offscreen->ReadPixel(x, row) == middle)) ++seams;
    EXPECT_EQ(seams, 0) << "pixels of the near hills' row " << row << " unlike its middle";
}

}  // namespace
