/*
 * Tests the fighters' number rules: how often an enemy aims at the player, how a drag becomes an
 * aim angle, and which directions an enemy picks. The first two are static functions checked
 * against tables. The last needs a scene with both fighters and draws many directions from a
 * seeded random generator.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/math/Mathf.h"
#include "engine/random/Random.h"
#include "game/fighters/EnemyController.h"
#include "game/fighters/PlayerController.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

TEST(EnemyHitProbability, GrowsWithTheLevelUpToSevenTenths) {
    // The values follow 0.3 + level / 15 up to the cap: level 1 gives 0.3667, level 3 gives 0.5,
    // and level 6 reaches 0.7.
    EXPECT_NEAR(EnemyController::ChangeHitProbability(1), 0.3667f, 1e-4);
    EXPECT_NEAR(EnemyController::ChangeHitProbability(3), 0.5f, 1e-6);
    EXPECT_NEAR(EnemyController::ChangeHitProbability(6), 0.7f, 1e-6);
    EXPECT_FLOAT_EQ(EnemyController::ChangeHitProbability(7), 0.7f);
    EXPECT_FLOAT_EQ(EnemyController::ChangeHitProbability(40), 0.7f);
}

TEST(PlayerAim, TurnsTowardsTheDragWithTheUpAndDownOffsets) {
    struct Case {
        Vector2 input;
        float angle;
        bool up;
    } cases[] = {
        {{0, 1}, 0, true},   {{0, -1}, 0, false},        {{1, 0}, -90, true},
        {{-1, 0}, 90, true}, {{0.7f, -0.7f}, 45, false}, {{0.7f, 0.7f}, -45, true},
    };
    for (const auto& c : cases) {
        bool up = false;
        const float angle = PlayerController::AimAngle(c.input, up);
        // Comparing through DeltaAngle accepts angles a full turn apart.
        EXPECT_NEAR(Mathf::DeltaAngle(angle, c.angle), 0, 0.01f) << c.input.x << "," << c.input.y;
        EXPECT_EQ(up, c.up) << c.input.x << "," << c.input.y;
    }
}

class EnemyDirectionTest : public testing_support::HeadlessFixture {};

TEST_F(EnemyDirectionTest, AimsAtThePlayerWithItsProbabilityElseAtOneOfFourPointsNearTheOrigin) {
    EnemyController* enemy = nullptr;
    LoadScene("enemy", [&](Scene&) {
        auto& player = GameObject::Create("Player");
        player.transform().SetPosition({-6, -11, 0});
        auto& e = GameObject::Create("Enemy");
        e.transform().SetPosition({6, -11, 0});
        enemy = &e.AddComponent<EnemyController>();
        enemy->_playerTransform = &player.transform();
    });
    enemy->_hitPlayerProbability = EnemyController::ChangeHitProbability(1);
    // The fixed seed makes the share of aimed shots repeatable.
    Random::InitState(7);
    const Vector3 atPlayer = Vector3(-12, 0, 0).normalized();
    int aimed = 0;
    std::set<std::pair<int, int>> misses;
    const int n = 3000;
    for (int i = 0; i < n; ++i) {
        const Vector3 d = enemy->ChooseDirection();
        ASSERT_NEAR(d.magnitude(), 1, 1e-4);
        if (Vector3::Distance(d, atPlayer) < 1e-4f) {
            ++aimed;
            continue;
        }
        // Back from the direction to the point it aims at on the line y = b, b in {-1, 0}.
        for (int b : {-1, 0}) {
            // Shots at the player are already skipped, and those are level with d.y = 0, so the
            // division is sound here. Each miss direction meets a whole x on one line only: aiming
            // at (0, 0) crosses y = -1 at x = 6 - 6 * 10/11, about 0.55.
            const float t = (float(b) - enemy->transform().position().y) / d.y;
            const float x = enemy->transform().position().x + d.x * t;
            if (std::abs(x - std::round(x)) < 1e-3f && (std::round(x) == -1 || std::round(x) == 0))
                misses.insert({int(std::round(x)), b});
        }
    }
    EXPECT_NEAR(float(aimed) / n, 0.3667f, 0.03f);
    EXPECT_EQ(misses, (std::set<std::pair<int, int>>{{-1, -1}, {-1, 0}, {0, -1}, {0, 0}}));
}

}  // namespace
