// What the autoplay line reports beside the outcome, in the real main scene with the pilot: how
// much of the play ran slowed down and how much of it had a fighter out of view.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "content/autoplay/AutoplayPilot.h"
#include "content/autoplay/PlayMeasures.h"
#include "content/scenes/MainScene.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Time.h"
#include "game/fighters/EnemyController.h"
#include "game/fighters/HumanoidHitController.h"
#include "game/fighters/PlayerController.h"
#include "game/flow/PlayArea.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

TEST(AutoplayLine, ReportsTheSharesOfPlayedFramesWithTwoDecimals) {
    AutoplayResult r;
    r.level = 3;
    r.won = true;
    r.seconds = 12.5f;
    r.dealt = 4;
    r.taken = 2;
    r.frames = 400;
    r.slowFrames = 330;
    r.outFrames = 3;
    EXPECT_EQ(r.Line(), "level=3 outcome=won seconds=12.50 dealt=4 taken=2 slow=0.82 out=0.01");
    r.won = false;
    r.frames = r.slowFrames = r.outFrames = 0;
    EXPECT_EQ(r.Line(), "level=3 outcome=lost seconds=12.50 dealt=4 taken=2 slow=0.00 out=0.00")
        << "a level that ended before a frame was played";
}

// An idle pilot on a shipped level: it starts the level and leaves the frames to the test.
class AutoplayMeasuresTest : public testing_support::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        Prefs::DeleteAll();
        Prefs::SetInt("CurrentLevel", 1);
        LoadScene("MainScene", [&](Scene& scene) {
            content::BuildMainScene(scene);
            pilot = &scene.CreateObject("Pilot").AddComponent<AutoplayPilot>();
            pilot->idle = true;
        });
        for (int i = 0; i < 120 && !pilot->levelRunning(); ++i) Step();
        ASSERT_TRUE(pilot->levelRunning());
    }
    const AutoplayResult& Measured() const { return pilot->current(); }

    AutoplayPilot* pilot = nullptr;
};

// Forcing the time scale down counts every frame as slowed; play at its own speed counts none.
TEST_F(AutoplayMeasuresTest, SlowCountsAForcedSlowDown) {
    const AutoplayResult before = Measured();
    Step(30);
    EXPECT_EQ(Measured().frames - before.frames, 30);
    EXPECT_EQ(Measured().slowFrames, before.slowFrames) << "played at " << Time::timeScale();
    for (int i = 0; i < 30; ++i) {
        Time::SetTimeScale(0.3f);
        Step();
    }
    EXPECT_EQ(Measured().slowFrames - before.slowFrames, 30);
}

// The slow motion of a head hit is meant: its frames are not counted while the stun lasts.
TEST_F(AutoplayMeasuresTest, SlowIgnoresTheSlowMotionOfAHeadHitStun) {
    EnemyController& enemy = *EnemyController::Instance();
    enemy.HitController()->GetHit(70, enemy.transform().position(), {3, 0, 0}, BodyType::Head, nullptr);
    ASSERT_TRUE(enemy.IsStuned());
    const int slowBefore = Measured().slowFrames;
    float lowest = 1;
    int stunnedFrames = 0;
    while (enemy.IsStuned() && stunnedFrames < 600) {
        Step();
        lowest = std::min(lowest, Time::timeScale());
        ++stunnedFrames;
    }
    ASSERT_LT(lowest, PlayMeasures::kSlowTimeScale) << "the head hit slowed the game down";
    EXPECT_EQ(Measured().slowFrames, slowBefore) << "over " << stunnedFrames << " stunned frames";
}

// A fighter counts as out of view as soon as any of its parts leaves the area the player sees.
TEST_F(AutoplayMeasuresTest, OutCountsAFighterPushedOutOfView) {
    const std::optional<Rect> area = PlayArea::Visible();
    ASSERT_TRUE(area);
    const auto moveTo = [](HumanoidController& fighter, Vector3 to) {
        Transform& container = *fighter.transform().parent();
        container.SetPosition(container.position() + (to - fighter.transform().position()));
    };
    const int outBefore = Measured().outFrames;
    Step(10);
    ASSERT_EQ(Measured().outFrames, outBefore) << "both fighters stand in view at the start";

    EnemyController& enemy = *EnemyController::Instance();
    const Vector3 enemyAt = enemy.transform().position();
    moveTo(enemy, {area->center().x, area->max().y + 10, 0});
    Step(10);
    EXPECT_EQ(Measured().outFrames - outBefore, 10) << "the enemy above the view";
    moveTo(enemy, enemyAt);
    Step(10);
    EXPECT_EQ(Measured().outFrames - outBefore, 10) << "the enemy back in view";

    // The player's root just inside the left edge: half its body is out.
    PlayerController& player = *PlayerController::Instance();
    moveTo(player, {area->x + 0.2f, player.transform().position().y, 0});
    Step();
    ASSERT_TRUE(area->Contains({player.transform().position().x, player.transform().position().y}));
    EXPECT_EQ(Measured().outFrames - outBefore, 11) << "the player partly out of view";
}

}  // namespace
