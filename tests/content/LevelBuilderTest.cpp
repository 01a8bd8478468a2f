/*
 * Builds whole levels from JSON text and checks that the tuning numbers in that text end up on the
 * live fighters. Each case is parsed by LevelFile, built by BuildLevelTemplate inside LoadScene,
 * and then read back through the fighters' controllers. A case with no tuning pins the built-in
 * values, so a partial tuning object can be seen to leave the rest alone.
 */
#include <gtest/gtest.h>

#include "content/levels/LevelBuilder.h"
#include "content/levels/LevelFile.h"
#include "engine/core/Scene.h"
#include "game/fighters/EnemyController.h"
#include "game/fighters/HumanoidHealthController.h"
#include "game/fighters/PlayerController.h"
#include "tests/support/HeadlessFixture.h"

namespace {

class LevelBuilderTest : public testing_support::HeadlessFixture {};

struct TuningCase {
    const char* what;
    const char* tuning;  // the level's "tuning" object, or empty
    float playerHealth, enemyHealth, planMin, planMax;
};

TEST_F(LevelBuilderTest, TuningReachesTheFightersAndLeavesTheDefaultsOtherwise) {
    const TuningCase cases[] = {
        {"none", "", 8, 8, 1.5f, 2.5f},
        {"health only", R"(, "tuning": {"playerHealth": 5, "enemyHealth": 12})", 5, 12, 1.5f, 2.5f},
        {"faster enemy", R"(, "tuning": {"enemyPlanSeconds": 1})", 8, 8, 0.75f, 1.25f},
    };
    for (const TuningCase& c : cases) {
        // The tuning text is spliced in after the pieces array, so a non-empty one must bring its
        // own leading comma; the closing brace follows it.
        const std::string text = std::string(R"({"name": "T", "player": {"spawn": [-5, -11]},
            "enemy": {"spawn": [5, -11]},
            "pieces": [{"kind": "ground", "position": [0, -14.85], "size": [40, 2]}])") +
                                 c.tuning + "}";
        auto parsed = content::LevelFile::Parse(text, "t.json");
        ASSERT_TRUE(parsed.level) << c.what << ": " << parsed.error;
        EnemyController* enemy = nullptr;
        PlayerController* player = nullptr;
        LoadScene(std::string("Tuning ") + c.what, [&](engine::Scene& scene) {
            engine::GameObject& root = content::BuildLevelTemplate(scene, *parsed.level, {});
            enemy = root.GetComponentInChildren<EnemyController>(true);
            player = root.GetComponentInChildren<PlayerController>(true);
        });
        ASSERT_TRUE(enemy && player) << c.what;
        EXPECT_FLOAT_EQ(player->HealthController()->StartHealth(), c.playerHealth) << c.what;
        EXPECT_FLOAT_EQ(enemy->HealthController()->StartHealth(), c.enemyHealth) << c.what;
        EXPECT_FLOAT_EQ(enemy->_planMin, c.planMin) << c.what;
        // The plan range is the tuned time plus or minus a quarter: 1 second gives 0.75 to 1.25.
        EXPECT_FLOAT_EQ(enemy->_planMax, c.planMax) << c.what;
    }
}

}  // namespace
