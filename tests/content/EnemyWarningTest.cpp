// The enemy's warning before a launch: a sign drawn at the side of the view the enemy comes from,
// shown while it aims and gone when it launches or is stunned.

#include <gtest/gtest.h>

#include <functional>

#include "content/scenes/MainScene.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "game/fighters/EnemyController.h"
#include "game/fighters/HumanoidHitController.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayArea.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

class EnemyWarningTest : public testing_support::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        Prefs::DeleteAll();
        auto backend = SdlBackend::CreateOffscreen(540, 960);
        offscreen = backend.get();
        RenderSystem::Get().SetBackend(std::move(backend));
        Prefs::SetInt("CurrentLevel", 1);
        LoadScene("MainScene", content::BuildMainScene);
        input = &ScriptedInput::Install();
        Step();
        ASSERT_NE(EnemyController::Instance(), nullptr);
    }
    void TearDown() override {
        RenderSystem::Get().SetBackend(nullptr);
        HeadlessFixture::TearDown();
    }
    static EnemyController& Enemy() { return *EnemyController::Instance(); }
    static bool Shown(const Ref<GameObject>& sign) { return sign && sign->activeSelf(); }
    bool AnyShown() const { return Shown(Enemy()._warningObjectLeft) || Shown(Enemy()._warningObjectRight); }
    // Steps until `done` holds, at most `seconds` of real time; returns the frames stepped, or -1.
    int StepUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (done()) return i;
            Step();
        }
        return done() ? int(seconds * 60) : -1;
    }
    // The first touch starts the level (a tap: no launch).
    void StartLevel() {
        input->PressAt({270, 300});
        Step();
        input->Release();
        Step();
        ASSERT_TRUE(GameManager::Instance()->IsGameStarted());
    }
    // Pixels around a world point that match.
    int CountNear(Vector3 world, int radius, const std::function<bool(Color)>& match) {
        const Vector3 s = Camera::main()->WorldToScreenPoint(world);
        int n = 0;
        for (int dx = -radius; dx <= radius; ++dx)
            for (int dy = -radius; dy <= radius; ++dy) {
                const int x = int(s.x) + dx, y = int(s.y) + dy;
                if (x >= 0 && y >= 0 && x < 540 && y < 960 && match(offscreen->ReadPixel(x, y))) ++n;
            }
        return n;
    }
    SdlBackend* offscreen = nullptr;
    ScriptedInput* input = nullptr;
};

TEST_F(EnemyWarningTest, ADrawnSignAtTheEnemysSideWhileItAimsGoneWhenItLaunches) {
    // Nothing before the first touch.
    EXPECT_EQ(StepUntil([&] { return AnyShown(); }, 4), -1);
    StartLevel();
    ASSERT_GE(StepUntil([&] { return AnyShown(); }, 4), 0) << "a warning within the first plan";

    const bool fromRight = Enemy().transform().position().x > 0;
    GameObject& sign = fromRight ? *Enemy()._warningObjectRight : *Enemy()._warningObjectLeft;
    GameObject& other = fromRight ? *Enemy()._warningObjectLeft : *Enemy()._warningObjectRight;
    EXPECT_TRUE(sign.activeSelf()) << "the sign on the side the enemy comes from";
    EXPECT_FALSE(other.activeSelf());
    EXPECT_FALSE(Enemy()._humanoidHitController->IsHitting()) << "aiming, not striking";

    // In the view, near its side edge.
    const auto area = PlayArea::Visible();
    ASSERT_TRUE(area.has_value());
    const Vector3 at = sign.transform().position();
    const float half = 1.3f;
    EXPECT_TRUE(area->Contains({at.x - half, at.y - half}) && area->Contains({at.x + half, at.y + half}));
    const float screenX = Camera::main()->WorldToScreenPoint(at).x;
    EXPECT_EQ(screenX > 270, fromRight) << "on the enemy's half of the screen";
    EXPECT_LT(fromRight ? 540 - screenX : screenX, 110) << "at the edge";

    // Drawn: a red rim, a yellow face and a dark mark in its middle.
    Step();
    auto red = [](Color c) { return c.r > 0.7f && c.g < 0.3f && c.b < 0.3f; };
    auto yellow = [](Color c) { return c.r > 0.9f && c.g > 0.7f && c.b < 0.3f; };
    auto dark = [](Color c) { return c.r < 0.3f && c.g < 0.2f && c.b < 0.2f; };
    EXPECT_GT(CountNear(at, 30, red), 150) << "the rim";
    EXPECT_GT(CountNear(at, 30, yellow), 400) << "the face";
    EXPECT_GT(CountNear(at + Vector3(0, -0.2f, 0), 8, dark), 15) << "the exclamation mark";

    // The launch about 0.7 s later (a little more, as the plan runs on the game's slowed time)
    // hides it.
    const int frames = StepUntil([&] { return !AnyShown(); }, 2);
    ASSERT_GE(frames, 0);
    EXPECT_GE(frames, int(0.65f * 60));
    EXPECT_LE(frames, int(1.1f * 60));
    EXPECT_TRUE(Enemy()._humanoidHitController->IsHitting()) << "it has launched";
}

TEST_F(EnemyWarningTest, AStunWhileAimingTakesTheSignAwayAndTheNextPlanShowsItAtOnce) {
    StartLevel();
    ASSERT_GE(StepUntil([&] { return AnyShown(); }, 4), 0);
    Enemy().Hited();
    Step();
    EXPECT_FALSE(AnyShown());
    Enemy().Alive();
    Step(2);
    EXPECT_TRUE(AnyShown()) << "a short plan after a stun warns at once";
}

}  // namespace
