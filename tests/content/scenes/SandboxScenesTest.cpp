/*
 * Runs three sandbox scenes for a number of frames and checks them by their results: where the
 * camera looks, how far the movers travel and what the score text shows. Objects are looked up by
 * name, so renaming one in its scene builder breaks the test here. Input is scripted as press,
 * step, drag, step, release, so that the movers get frames in between.
 */
#include <gtest/gtest.h>

#include "content/scenes/SandboxCamerasScene.h"
#include "content/scenes/SandboxControlsScene.h"
#include "content/scenes/SandboxHudScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "game/hud/ScoreGroupUIController.h"
#include "game/input/SnakeMovement.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

using SandboxScenesTest = testing_support::HeadlessFixture;

TEST_F(SandboxScenesTest, CamerasSceneOrbitsTheRunnerWithoutComplaint) {
    LoadScene(content::kSandboxCamerasScene, content::BuildSandboxCamerasScene);
    Step(300);
    Transform* runner = &GameObject::Find("runner")->transform();
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    Vector3 toRunner = (runner->position() - camera->transform().position()).normalized();
    // The dot product of two unit vectors is the cosine of their angle, so 0.95 lets the view be
    // about 18 degrees off the runner.
    EXPECT_GT(Vector3::Dot(camera->transform().forward(), toRunner), 0.95f);
    EXPECT_FALSE(log().Contains(LogLevel::Warning, ""));
}

TEST_F(SandboxScenesTest, ControlsSceneDrivesEveryMover) {
    auto& input = ScriptedInput::Install();
    LoadScene(content::kSandboxControlsScene, content::BuildSandboxControlsScene);
    Step();
    Transform& runner = GameObject::Find("joystick-runner")->transform();
    Transform& bar = GameObject::Find("slide-bar")->transform();
    Transform& tank = GameObject::Find("tank")->transform();
    Transform& hero = GameObject::Find("character")->transform();
    auto* snake = GameObject::Find("snake")->GetComponent<SnakeMovement>();
    // Copies taken after the first frame; the references above keep following the moving objects.
    const Vector3 runnerAt = runner.position(), barAt = bar.position(), tankAt = tank.position();
    const Vector3 headAt = snake->bodyParts.front()->position();
    EXPECT_EQ(snake->bodyParts.size(), 6u);

    // A drag to the right in the middle of the screen: the runner runs right, the bar slides right.
    input.PressAt({270, 480});
    Step();
    input.DragTo({400, 480});
    Step(60);
    input.Release();
    Step(10);
    EXPECT_GT(runner.position().x - runnerAt.x, 2);
    EXPECT_NEAR(runner.position().z, runnerAt.z, 0.2f);
    EXPECT_NEAR(runner.position().y, runnerAt.y, 0.05f);  // on the floor
    EXPECT_GT(bar.position().x - barAt.x, 1);
    EXPECT_NEAR(bar.position().z, barAt.z, 1e-3f);
    // The tank's stick was not touched: it stayed put.
    EXPECT_NEAR((tank.position() - tankAt).magnitude(), 0, 0.05f);
    // The snake ran ahead on its own, shifted left by the drag.
    const Vector3 head = snake->bodyParts.front()->position();
    EXPECT_GT(head.z - headAt.z, 1);
    EXPECT_LT(head.x, headAt.x - 1);

    // Stick pushed up: the tank drives ahead along its heading.
    input.PressAt({400, 140});
    Step();
    input.DragTo({400, 200});
    Step(60);
    input.Release();
    Step();
    // Measured from the position at the start, which still serves because the first drag left the
    // tank in place.
    EXPECT_GT(tank.position().z - tankAt.z, 1);
    EXPECT_NEAR(tank.position().x, tankAt.x, 0.2f);

    // Read only now, so that movement during the earlier drags does not count towards the key's
    // effect.
    const Vector3 heroAt = hero.position();
    input.KeyDown(KeyCode::UpArrow);
    Step(30);
    input.KeyUp(KeyCode::UpArrow);
    Step();
    EXPECT_GT(hero.position().z - heroAt.z, 1);
    EXPECT_FALSE(log().Contains(LogLevel::Warning, ""));
}

TEST_F(SandboxScenesTest, HudSceneCountsCollectedCoins) {
    LoadScene(content::kSandboxHudScene, content::BuildSandboxHudScene);
    Step(300);
    auto* group = ScoreGroupUIController::Instance();
    ASSERT_NE(group, nullptr);
    // This shows only that the count has left 0, not how many coins were collected.
    EXPECT_NE(group->_scoreUIControllers.front()->_scoreText->text, "0");
    EXPECT_FALSE(log().Contains(LogLevel::Warning, ""));
}

}  // namespace
