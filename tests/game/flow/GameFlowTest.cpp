#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelCompleteDetector.h"
#include "game/flow/LevelDataProvider.h"
#include "game/flow/LevelLoader.h"
#include "game/flow/LevelManager.h"
#include "game/flow/ShockwaveManager.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

// The flow managers of the main scene over three empty level templates, with every level event
// recorded as text in the order raised.
class GameFlowTest : public testing_support::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        Prefs::DeleteAll();
    }

    void Build() {
        LoadScene("flow", [this](Scene& scene) {
            auto& container = GameObject::Create("Levels");
            auto& managers = GameObject::Create("LevelManager");
            auto& provider = managers.AddComponent<LevelDataProvider>();
            for (int i = 0; i < 3; ++i) provider._levelData.Add({&scene.CreateTemplate("L" + std::to_string(i)).transform()});
            managers.AddComponent<LevelLoader>()._levelContainer = &container.transform();
            detector = &managers.AddComponent<LevelCompleteDetector>();
            levels = &managers.AddComponent<LevelManager>();
            game = &GameObject::Create("GameManager").AddComponent<GameManager>();
            auto& wave = scene.CreateTemplate("Shockwave");
            game->_shockwaveParticle = &wave;
            detector->_gameManager = game;
        });
        game->LevelStartEvent += [this](int i) { events.push_back("start " + std::to_string(i)); };
        game->LevelCompletedEvent += [this](int i) { events.push_back("completed " + std::to_string(i)); };
        game->LevelFailEvent += [this](int i) { events.push_back("fail " + std::to_string(i)); };
        game->LevelRestartEvent += [this](int i) { events.push_back("restart " + std::to_string(i)); };
        Step();
    }
    std::string BuiltLevel() {
        Transform* root = levels->CurrentLevelRoot();
        return root ? root->gameObject().GetName() : "(none)";
    }

    LevelManager* levels = nullptr;
    LevelCompleteDetector* detector = nullptr;
    GameManager* game = nullptr;
    std::vector<std::string> events;
};

TEST_F(GameFlowTest, FirstRunBuildsLevelZeroAndAWinStoresTheNextIndexAtOnce) {
    Build();
    EXPECT_EQ(BuiltLevel(), "L0(Clone)");
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.9f);
    EXPECT_EQ(Time::targetFrameRate(), 60);
    EXPECT_FALSE(game->IsGameStarted());

    game->OnGameStart();
    EXPECT_TRUE(game->IsGameStarted());
    detector->LevelComplete();
    EXPECT_EQ(Prefs::GetInt("CurrentLevel", -1), 1) << "stored before the next-level button";
    EXPECT_EQ(levels->CurrentLevelIndex(), 0);
    EXPECT_FALSE(game->IsGameStarted());

    game->OnLoadNextLevel();
    Step();
    EXPECT_EQ(BuiltLevel(), "L1(Clone)");
    EXPECT_EQ(levels->_levelLoader->_levelContainer->childCount(), 1) << "the old level is gone after the frame";
    game->OnGameStart();
    EXPECT_EQ(events, (std::vector<std::string>{"start 0", "completed 0", "start 1"}));
}

TEST_F(GameFlowTest, StoredLevelIsResumedAndALossStoresNothing) {
    Prefs::SetInt("CurrentLevel", 2);
    Build();
    EXPECT_EQ(BuiltLevel(), "L2(Clone)");
    game->OnGameStart();
    detector->LevelFail();
    EXPECT_EQ(Prefs::GetInt("CurrentLevel", -1), 2);
    EXPECT_FALSE(game->IsGameStarted());
    EXPECT_EQ(events, (std::vector<std::string>{"start 2", "fail 2"}));
}

TEST_F(GameFlowTest, ReplayAfterAWinRebuildsTheLevelJustWonAndWaitsForTheNextTouch) {
    Build();
    game->OnGameStart();
    detector->LevelComplete();
    game->OnReplay();
    Step();
    EXPECT_EQ(BuiltLevel(), "L0(Clone)");
    EXPECT_EQ(Prefs::GetInt("CurrentLevel", -1), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"start 0", "completed 0", "restart 0"}));
    game->OnGameStart();
    EXPECT_EQ(events.back(), "start 0");
}

TEST_F(GameFlowTest, DamagedStoredIndexStartsFromTheFirstLevelWithAWarning) {
    Prefs::SetInt("CurrentLevel", -4);
    Build();
    EXPECT_EQ(BuiltLevel(), "L0(Clone)");
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "CurrentLevel"));
}

TEST_F(GameFlowTest, TwoHitsInOneFrameGiveOneEnlargedShockwaveAndALaterHitANormalOne) {
    Build();
    game->GeneratedShokwave({1, 2, 0});
    GameObject* first = game->CurrentShockwave();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform().localScale(), Vector3::one());
    Ref<GameObject> firstRef(first);
    game->GeneratedShokwave({1, 2, 0});
    EXPECT_FALSE(firstRef) << "the first wave is replaced at once";
    ASSERT_NE(game->CurrentShockwave(), nullptr);
    EXPECT_EQ(game->CurrentShockwave()->transform().localScale(), Vector3(10, 10, 10));
    EXPECT_TRUE(game->ShockwaveGenerated());

    Step(36);  // 0.6 s
    EXPECT_FALSE(game->ShockwaveGenerated());
    game->GeneratedShokwave({0, 0, 0});
    EXPECT_EQ(game->CurrentShockwave()->transform().localScale(), Vector3::one());
    Step(60 * 4);
    EXPECT_EQ(game->CurrentShockwave(), nullptr) << "waves are removed after their lifetime";
}

TEST_F(GameFlowTest, ShockwaveManagerFlagIsUpForAboutAThirdOfASecondOfUnscaledTime) {
    ShockwaveManager* manager = nullptr;
    LoadScene("sw", [&](Scene&) { manager = &GameObject::Create("SW").AddComponent<ShockwaveManager>(); });
    Step();
    Time::SetTimeScale(0.2f);
    manager->GenerateShockwave();
    Step(17);
    EXPECT_TRUE(manager->ShockwaveGenerated());
    Step(2);
    EXPECT_FALSE(manager->ShockwaveGenerated());
}

}  // namespace
