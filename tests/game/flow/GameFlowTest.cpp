#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelCompleteDetector.h"
#include "game/flow/LevelDataProvider.h"
#include "game/flow/LevelLoader.h"
#include "game/flow/LevelManager.h"
#include "game/flow/ShockwaveManager.h"
#include "game/flow/UIController.h"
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
            for (int i = 0; i < 3; ++i)
                provider._levelData.Add({&scene.CreateTemplate("L" + std::to_string(i)).transform()});
            managers.AddComponent<LevelLoader>()._levelContainer = &container.transform();
            detector = &managers.AddComponent<LevelCompleteDetector>();
            levels = &managers.AddComponent<LevelManager>();
            game = &GameObject::Create("GameManager").AddComponent<GameManager>();
            auto& uiObject = GameObject::Create("UI");
            ui = &uiObject.AddComponent<UIController>();
            auto panel = [&](const char* name, bool shown) {
                auto& p = GameObject::Create(name, uiObject.transform());
                p.SetActive(shown);
                return &p;
            };
            ui->_tutorialPanel = panel("Tutorial", false);
            ui->_levelUpPanel = panel("LevelUp", false);
            ui->_gameOverPanel = panel("GameOver", false);
            ui->_replayButton = panel("Replay", true);
            auto& wave = scene.CreateTemplate("Shockwave");
            game->_shockwaveParticle = &wave;
            detector->_gameManager = game;
        });
        game->LevelStartEvent() += [this](int i) { events.push_back("start " + std::to_string(i)); };
        game->LevelCompletedEvent() += [this](int i) { events.push_back("completed " + std::to_string(i)); };
        game->LevelFailEvent() += [this](int i) { events.push_back("fail " + std::to_string(i)); };
        game->LevelRestartEvent() += [this](int i) { events.push_back("restart " + std::to_string(i)); };
        Step();
    }
    std::string BuiltLevel() {
        Transform* root = levels->CurrentLevelRoot();
        return root ? root->gameObject().GetName() : "(none)";
    }

    LevelManager* levels = nullptr;
    LevelCompleteDetector* detector = nullptr;
    GameManager* game = nullptr;
    UIController* ui = nullptr;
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
    EXPECT_EQ(levels->_levelLoader->_levelContainer->childCount(), 1)
        << "the old level is gone after the frame";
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

TEST_F(GameFlowTest, ScreensFollowThePlayWithThePopUpAfterItsDelayInScaledTime) {
    Build();
    EXPECT_TRUE(ui->_tutorialPanel->activeSelf()) << "the hint is shown while waiting";
    game->OnGameStart();
    EXPECT_FALSE(ui->_tutorialPanel->activeSelf());
    detector->LevelComplete();
    Time::SetTimeScale(0.5f);
    Step(30);  // 0.25 s of game time
    EXPECT_FALSE(ui->_levelUpPanel->activeSelf());
    Step(10);
    EXPECT_TRUE(ui->_levelUpPanel->activeSelf());

    ui->ReplayButtonState(false);
    ui->OnNextLevelBtnClick();
    Step();
    EXPECT_FALSE(ui->_levelUpPanel->activeSelf());
    EXPECT_TRUE(ui->_replayButton->activeSelf()) << "the next level shows the replay button again";
    EXPECT_TRUE(ui->_tutorialPanel->activeSelf());
    EXPECT_EQ(BuiltLevel(), "L1(Clone)");
}

TEST_F(GameFlowTest, ReplayBeforeTheGameOverPopUpKeepsItFromShowingOverTheNewLevel) {
    Build();
    game->OnGameStart();
    detector->LevelFail();
    ui->OnReplayBtnClick();
    Step(60);
    EXPECT_FALSE(ui->_gameOverPanel->activeSelf());
    EXPECT_EQ(events, (std::vector<std::string>{"start 0", "fail 0", "restart 0"}));
}

}  // namespace
