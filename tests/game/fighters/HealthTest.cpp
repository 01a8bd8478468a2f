/*
 * Checks how strikes turn into damage, how damage drains a fighter's health, and how a death ends
 * the level. Strike arithmetic is tested as a plain function; the health tests build a small scene
 * whose starting health comes from the stored level, then strike the fighters and count the
 * detector's win and loss events. Damage registers only between the game's start and the first
 * death. The bar is tested separately, without controllers or managers.
 */
#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "game/fighters/HumanoidHealthBar.h"
#include "game/fighters/HumanoidHealthController.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelCompleteDetector.h"
#include "game/flow/LevelManager.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

// A head divisor of 15 fits the rows: 75 / 15 = 5, and 44 / 15 = 2.93 truncates to 2. Zero and
// negative magnitudes still cost one point, and 200 is capped at five.
TEST(StrikeDamage, MagnitudeOverDivisorTruncatedAndKeptWithinOneToFive) {
    struct Case {
        int magnitude;
        BodyType part;
        int damage;
    } cases[] = {
        {20, BodyType::Head, 1},  {20, BodyType::Spine, 1},   {20, BodyType::ArmLeg, 1},
        {75, BodyType::Head, 5},  {75, BodyType::Spine, 3},   {75, BodyType::ArmLeg, 3},
        {200, BodyType::Head, 5}, {200, BodyType::ArmLeg, 5}, {44, BodyType::Head, 2},
        {0, BodyType::Spine, 1},  {-30, BodyType::Head, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HumanoidHealthController::StrikeDamage(c.magnitude, c.part), c.damage)
            << c.magnitude << " on " << int(c.part);
}

class HealthTest : public testing_support::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        // Keeps a level stored by an earlier test from changing the starting health here.
        Prefs::DeleteAll();
    }
    // A main scene's flow managers and two fighters' health controllers, on the stored level.
    void Build(int storedLevel) {
        // Must precede the scene load and first frame, since the starting health depends on it.
        Prefs::SetInt("CurrentLevel", storedLevel);
        LoadScene("health", [this](Scene&) {
            auto& managers = GameObject::Create("LevelManager");
            detector = &managers.AddComponent<LevelCompleteDetector>();
            managers.AddComponent<LevelManager>();
            game = &GameObject::Create("GameManager").AddComponent<GameManager>();
            player = &GameObject::Create("Player").AddComponent<HumanoidHealthController>();
            // This flag decides whether a death raises the failed or the completed event.
            player->_isPlayer = true;
            enemy = &GameObject::Create("Enemy").AddComponent<HumanoidHealthController>();
        });
        detector->LevelCompletedEvent += [this] { ++won; };
        detector->LevelFailedEvent += [this] { ++lost; };
        Step();
    }
    LevelCompleteDetector* detector = nullptr;
    GameManager* game = nullptr;
    HumanoidHealthController* player = nullptr;
    HumanoidHealthController* enemy = nullptr;
    // Not reset by Build, so a test that builds twice would carry its counts over.
    int won = 0, lost = 0;
};

// The values fit 8 + 7 × (level + 1) / 15, held at 15: level 0 gives 8.4667, level 14 reaches 15
// and level 40 stays there.
TEST_F(HealthTest, StartingHealthGrowsWithTheLevelUpToTheMaximum) {
    Build(0);
    EXPECT_NEAR(player->GetHealth(), 8 + 7.0f / 15, 1e-4);
    Build(14);
    EXPECT_FLOAT_EQ(enemy->GetHealth(), 15);
    Build(40);
    EXPECT_FLOAT_EQ(enemy->GetHealth(), 15);
}

TEST_F(HealthTest, DamageCountsOnlyWhilePlayingAndTheEnemysDeathWinsOnce) {
    Build(0);
    enemy->SetHealth(75, enemy->transform(), BodyType::Head);
    EXPECT_NEAR(enemy->GetHealth(), 8.4667f, 1e-3) << "no damage before the first touch";
    game->OnGameStart();
    enemy->SetHealth(75, enemy->transform(), BodyType::Head);
    // Without a body part the number is taken as damage directly, so 5 + 2 = 7 points are gone.
    enemy->SetHealth(2, enemy->transform());
    EXPECT_NEAR(enemy->GetHealth(), 8.4667f - 7, 1e-3);
    EXPECT_EQ(won, 0);
    enemy->SetHealth(40, enemy->transform(), BodyType::Spine);
    EXPECT_EQ(won, 1);
    EXPECT_FALSE(game->IsGameStarted());
    // Two such hits would kill during play, as the next test shows.
    player->SetHealth(200, player->transform(), BodyType::Head);
    player->SetHealth(200, player->transform(), BodyType::Head);
    EXPECT_EQ(lost, 0) << "hits after the end do nothing";
}

TEST_F(HealthTest, ThePlayersDeathLoses) {
    Build(0);
    game->OnGameStart();
    // One strike takes at most 5 of the 8.4667 points, so a second is needed.
    for (int i = 0; i < 2; ++i) player->SetHealth(200, player->transform(), BodyType::Head);
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(won, 0);
}

TEST_F(HealthTest, TheHealthBarSpansTheStartingHealthAndAnOverkillEmptiesItNoFurther) {
    // A full bar is 6.7 wide and an empty one 0.85. The tutorial's last enemy starts with one
    // point, so its killing strike takes several times what it has.
    struct Case {
        std::vector<float> damages;
        float startHealth, width;
    } cases[] = {
        {{2}, 8, 6.7f - 2.0f / 8 * 5.85f},
        {{3, 5}, 8, 0.85f},
        {{3}, 1, 0.85f},
        {{5, 5, 5}, 8, 0.85f},
    };
    for (const Case& c : cases) {
        LoadScene("bar", [](Scene&) {});
        auto& root = GameObject::Create("Bar");
        auto& bar = root.AddComponent<HumanoidHealthBar>();
        bar._currentHealthSprite = &GameObject::Create("Current", root.transform()).AddComponent<SpriteRenderer>();
        bar._lastHealthSprite = &GameObject::Create("Last", root.transform()).AddComponent<SpriteRenderer>();
        for (auto* sprite : {bar._currentHealthSprite.Get(), bar._lastHealthSprite.Get()}) sprite->size.x = 6.7f;
        Step();
        // Hits land with no frame between them, so they must add up before the bar has moved.
        for (float damage : c.damages) bar.SetSprite(damage, c.startHealth);
        // Gives both sprites time to settle; only their final width is checked.
        Step(120);
        EXPECT_NEAR(bar._currentHealthSprite->size.x, c.width, 1e-4) << c.damages.size() << " hits on " << c.startHealth;
        EXPECT_NEAR(bar._lastHealthSprite->size.x, c.width, 1e-4) << c.damages.size() << " hits on " << c.startHealth;
    }
}

}  // namespace
