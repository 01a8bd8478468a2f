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
    EXPECT_GT(Vector3::Dot(camera->transform().forward(), toRunner), 0.95f);
    EXPECT_FALSE(log().Contains(LogLevel::Warning, ""));
}

TEST_F(SandboxScenesTest, ControlsSceneSteersThePuckByDragging) {
    auto& input = ScriptedInput::Install();
    LoadScene(content::kSandboxControlsScene, content::BuildSandboxControlsScene);
    Step();
    Transform& puck = GameObject::Find("joystick-puck")->transform();
    input.PressAt({270, 480});
    Step();
    input.DragTo({400, 480});
    Step(60);
    input.Release();
    Step();
    EXPECT_GT(puck.position().x, 2);
    EXPECT_NEAR(puck.position().y, 0, 1e-3f);
    EXPECT_FALSE(log().Contains(LogLevel::Warning, ""));
}

TEST_F(SandboxScenesTest, HudSceneCountsCollectedCoins) {
    LoadScene(content::kSandboxHudScene, content::BuildSandboxHudScene);
    Step(300);
    auto* group = ScoreGroupUIController::Instance();
    ASSERT_NE(group, nullptr);
    EXPECT_NE(group->_scoreUIControllers.front()->_scoreText->text, "0");
    EXPECT_FALSE(log().Contains(LogLevel::Warning, ""));
}

}  // namespace
