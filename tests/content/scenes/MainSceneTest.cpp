/*
 * Loads the main scene through the headless fixture and checks two things: that a delayed callback
 * runs while frames are stepped, and that the side walls under BorderGenerator stand near the
 * edges of the camera's view. The wall test converts the screen edges to world x at the plane z =
 * 0 and compares them with collider faces.
 */
#include <gtest/gtest.h>

#include "content/scenes/MainScene.h"
#include "framework/core/KelvoTimer.h"
#include "framework/core/TimerUpdater.h"
#include "tests/support/HeadlessFixture.h"

namespace {

using MainSceneTest = testing_support::HeadlessFixture;

TEST_F(MainSceneTest, RunsFrameworkTimersThroughItsTimerUpdater) {
    LoadScene("MainScene", content::BuildMainScene);
    auto* updater = KelvoGames::TimerUpdater::Instance();
    ASSERT_NE(updater, nullptr);
    EXPECT_EQ(updater->gameObject().GetName(), "TimerUpdater");
    EXPECT_EQ(updater->transform().parent(), nullptr);
    bool called = false;
    // The callback writes to a local by reference, so it has to run within the steps below, while
    // the test is still on the stack.
    KelvoGames::KelvoTimer::DelayedCallback(0.1f, [&] { called = true; });
    Step(10);
    EXPECT_TRUE(called);
}

}  // namespace

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/fighters/BorderGenerator.h"

namespace {

// The side walls must stop a fighter where the player can still see it: their inner faces stand at
// (or inside) the screen's edges in the fighters' plane, z = 0.
TEST_F(MainSceneTest, SideWallsStandAtTheVisibleEdgesOfThePlayPlane) {
    LoadScene("MainScene", content::BuildMainScene);
    Step(2);
    auto* borders = engine::FindObjectOfType<BorderGenerator>();
    ASSERT_NE(borders, nullptr);
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    // Distance from the camera to z = 0, for a camera on the negative side: at z = -10 it is 10.
    const float depth = -camera->transform().position().z;
    const float halfHeight = float(camera->pixelHeight() / 2);
    const float visibleLeft = camera->ScreenToWorldPoint({0, halfHeight, depth}).x;
    const float visibleRight = camera->ScreenToWorldPoint({float(camera->pixelWidth()), halfHeight, depth}).x;

    std::vector<float> innerFaces;
    for (int i = 0; i < borders->transform().childCount(); ++i) {
        engine::Transform& wall = borders->transform().GetChild(i);
        auto* box = wall.gameObject().GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        const float half = box->size().x * wall.lossyScale().x / 2;
        if (wall.lossyScale().y <= wall.lossyScale().x) continue;  // the ceiling
        // The inner face is the one towards x = 0: with a half width of 1, walls at -5 and 5 give
        // -4 and 4.
        innerFaces.push_back(wall.position().x < 0 ? wall.position().x + half : wall.position().x - half);
    }
    ASSERT_EQ(innerFaces.size(), 2u);
    const float left = std::min(innerFaces[0], innerFaces[1]);
    const float right = std::max(innerFaces[0], innerFaces[1]);
    // With the visible edge at -5, the left face may lie from -5.25 to just short of -3.
    EXPECT_GE(left, visibleLeft - 0.25f);
    EXPECT_LE(right, visibleRight + 0.25f);
    // ...and they leave the arena its width.
    EXPECT_LT(left, visibleLeft + 2.0f);
    EXPECT_GT(right, visibleRight - 2.0f);
}

}  // namespace
