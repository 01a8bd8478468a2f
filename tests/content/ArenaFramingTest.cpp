// The arena keeps the fight in view: walls on the edges of what the player sees of the fighters'
// plane, a ceiling under the HUD, on every phone screen shape, and a level that starts framed.

#include <gtest/gtest.h>

#include <string>

#include "content/scenes/MainScene.h"
#include "engine/input/ScriptedInput.h"
#include "engine/packages/CameraBrain.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/fighters/BorderGenerator.h"
#include "game/fighters/EnemyController.h"
#include "game/fighters/PlayerController.h"
#include "game/flow/CameraController.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayArea.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

// A portrait screen in pixels, the parameter that each test of the suite is run with.
struct ScreenSize {
    int width, height;
};

// Loads the main scene at the parameter's screen size and keeps the visible play area as it was
// after one step. The tests measure against that stored rectangle, so it does not follow later
// camera moves.
class ArenaFramingTest : public testing_support::HeadlessFixture,
                         public ::testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        // The order matters: the wipe comes before the level is stored, or it would erase it, and
        // both the level and the screen size are set before the scene is built from them.
        Prefs::DeleteAll();
        Screen::SetSize(GetParam().width, GetParam().height);
        Prefs::SetInt("CurrentLevel", 1);
        LoadScene("MainScene", content::BuildMainScene);
        input = &ScriptedInput::Install();
        Step();
        // A fatal failure here makes the test framework skip the test body, so the tests can
        // dereference the enemy and use the area without checking again.
        ASSERT_NE(EnemyController::Instance(), nullptr);
        const auto visible = PlayArea::Visible();
        ASSERT_TRUE(visible.has_value());
        area = *visible;
    }
    void TearDown() override {
        // The screen size is global, so it is put back before the next test runs.
        Screen::Reset();
        HeadlessFixture::TearDown();
    }
    std::string Where() const {
        return std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
    }
    ScriptedInput* input = nullptr;
    Rect area;
};

TEST_P(ArenaFramingTest, TheWallsAndTheCeilingHugTheVisiblePlayArea) {
    auto* borders = BorderGenerator::Instance();
    ASSERT_NE(borders, nullptr);
    // These start far outside the view and are pulled in to the innermost face found on each side.
    // A border that is missing leaves its value at 1000 or -1000, which then fails the comparison
    // with the visible edge below.
    float left = -1000, right = 1000, ceiling = 1000;
    for (int i = 0; i < borders->transform().childCount(); ++i) {
        Transform& wall = borders->transform().GetChild(i);
        const Bounds b = wall.gameObject().GetComponent<BoxCollider>()->bounds();
        EXPECT_LE(b.min().z, 0) << "reaches through the fighters' plane";
        EXPECT_GE(b.max().z, 0);
        // The shape tells the borders apart: a box wider than it is tall is a ceiling, the others
        // are side walls, sorted by the sign of their centre's x.
        if (b.size().x > b.size().y) {
            ceiling = std::min(ceiling, b.min().y);
            continue;
        }
        EXPECT_LT(b.min().y, -13.85f - 5) << "a side wall reaches below the ground";
        EXPECT_GT(b.max().y, area.y + area.height) << "and past the ceiling";
        if (b.center.x < 0)
            left = std::max(left, b.max().x);
        else
            right = std::min(right, b.min().x);
    }
    const float xMax = area.x + area.width, yMax = area.y + area.height;
    EXPECT_GT(left, area.x) << Where();
    // Close to the edges: no more inside than a limb may sink into a wall.
    const float near = BorderGenerator::kInset + 0.1f;
    EXPECT_LT(left, area.x + near) << Where();
    EXPECT_LT(right, xMax) << Where();
    EXPECT_GT(right, xMax - near) << Where();
    EXPECT_LT(ceiling, yMax) << Where() << ": the ceiling is below the HUD";
    EXPECT_GT(ceiling, yMax - near) << Where();
    // The arena keeps its width on narrow screens, and its ground and pieces (up to y = 10) fit
    // under the ceiling with room for a fighter's head.
    EXPECT_GT(area.width, 21) << Where();
    // The view has to show at least 2 units below the ground height of -13.85, so its lower edge
    // lies under -15.85.
    EXPECT_LT(area.y, -13.85f - 2) << Where();
    EXPECT_GT(ceiling, 11) << Where();
}

TEST_P(ArenaFramingTest, FullLaunchesAtTheWallsAndTheCeilingStayInView) {
    EnemyController& enemy = *EnemyController::Instance();
    PlayerController& player = *PlayerController::Instance();
    // The directions are right, left and nearly straight up, normalised so that their length does
    // not vary the launch. Nothing is reset in between: each launch starts from wherever the
    // previous 90 frames left the fighters.
    for (const Vector3 direction : {Vector3(1, 0.2f, 0), Vector3(-1, 0.2f, 0), Vector3(0.1f, 1, 0)}) {
        enemy.Throw(direction.normalized());
        int outside = 0;
        for (int f = 0; f < 90; ++f) {
            Step();
            // A frame counts once even when both fighters are out of view, and the player is
            // checked too because the thrown enemy can knock it about.
            if (!PlayArea::FighterInside(enemy, area) || !PlayArea::FighterInside(player, area)) ++outside;
        }
        // Two frames of the 90 are tolerated, so a brief overshoot at a wall passes but staying
        // outside does not.
        EXPECT_LE(outside, 2) << Where() << ": frames partly out of view after a launch towards ("
                              << direction.x << ", " << direction.y << ")";
    }
}

TEST_P(ArenaFramingTest, ALevelStartsFramedEvenWhileTheCameraIsStillComingBackFromTheCloseUp) {
    CameraController& cameras = *CameraController::Instance();
    cameras.OnLevelEnd(0);
    Step(60);
    // The pop-up releases the close-up; in the slowed time the way back takes seconds.
    cameras.SetMainCamera();
    Step(5);
    auto* brain = Camera::main()->GetComponent<CameraBrain>();
    // Proves that the camera is still on its way; with the blend already over, the position check
    // at the end would pass without testing anything.
    ASSERT_TRUE(brain->isBlending());
    // On a 540 by 960 screen this presses at (270, 320). The press is what starts the level, and
    // the single step after it is all the time the camera gets to be in place.
    input->PressAt({float(Screen::width()) / 2, float(Screen::height()) / 3});
    Step();
    ASSERT_TRUE(GameManager::Instance()->IsGameStarted());
    EXPECT_LT((Camera::main()->transform().position() - cameras.MainCameraPosition()).magnitude(), 1e-3f)
        << Where();
}

// The first three sizes share the 9:16 shape and differ only in resolution; 540 by 1170 is the
// narrower shape, 6:13.
INSTANTIATE_TEST_SUITE_P(Phones, ArenaFramingTest,
                         ::testing::Values(ScreenSize{540, 960}, ScreenSize{720, 1280},
                                           ScreenSize{1080, 1920}, ScreenSize{540, 1170}),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) {
                             // Yields names such as 540x960. The framework accepts only letters,
                             // digits and underscores here and needs each name to be unique, so a
                             // size must not be listed twice.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
