/*
 * Tests the course of a game from level to level: building, first touch, win or loss, pop-up, then
 * replay or next level. Build wires the managers, panels and cameras into one scene, subscribes to
 * the level events and steps one frame. Tests then act as the player would, through GameManager,
 * the UI buttons or the detector that reports the outcome. They read back the stored level index,
 * the built level, the label, the panels and the time scale. Several step well past the pop-up
 * delay or the slow-down to show that nothing left over from the old level reaches the new one.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/packages/VirtualCamera.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/flow/CameraController.h"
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

// The flow managers of the main scene, with the level label and the two virtual cameras, over three
// empty level templates, with every level event recorded as text in the order raised.
class GameFlowTest : public testing_support::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        // Removes any stored level, so a test starts as a first run unless it writes an index
        // itself.
        Prefs::DeleteAll();
    }

    // A stored index has to be written before this call. It may be called repeatedly: each call
    // loads a new scene and reassigns the pointers, but events keeps its old entries, so tests
    // that loop and compare events must clear it.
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
            // The replay button starts visible while the other panels start hidden.
            ui->_replayButton = panel("Replay", true);
            auto& label = GameObject::Create("Label", uiObject.transform());
            ui->_levelText = &label.AddComponent<LevelText>();
            ui->_levelText->_levelText = &label.AddComponent<Text>();
            auto& camerasObject = GameObject::Create("Cameras");
            cameras = &camerasObject.AddComponent<CameraController>();
            auto camera = [&](const char* name, int priority) {
                auto& c = GameObject::Create(name, camerasObject.transform()).AddComponent<VirtualCamera>();
                c.priority = priority;
                return &c;
            };
            // The arena camera starts above the close-up, 5 against 0. Tests watch the close-up's
            // priority to see whether the end-of-level view is on.
            cameras->_mainCamera = camera("Arena", 5);
            cameras->_levelEndCamera = camera("CloseUp", 0);
            auto& wave = scene.CreateTemplate("Shockwave");
            game->_shockwaveParticle = &wave;
            detector->_gameManager = game;
        });
        // The handlers are added before the first frame, so events raised from then on are
        // recorded.
        game->LevelStartEvent() += [this](int i) { events.push_back("start " + std::to_string(i)); };
        game->LevelCompletedEvent() += [this](int i) { events.push_back("completed " + std::to_string(i)); };
        game->LevelFailEvent() += [this](int i) { events.push_back("fail " + std::to_string(i)); };
        game->LevelRestartEvent() += [this](int i) { events.push_back("restart " + std::to_string(i)); };
        Step();
    }
    std::string Label() const { return ui->_levelText->_levelText->text; }
    int CloseUpPriority() const { return cameras->_levelEndCamera->priority; }
    // Steps until the pop-up of the outcome shows; false when it does not within 3 s.
    bool StepUntilPopUp() {
        for (int i = 0; i < 180; ++i) {
            // Checked before stepping, so a pop-up that already shows costs no frame.
            if (ui->_levelUpPanel->activeSelf() || ui->_gameOverPanel->activeSelf()) return true;
            Step();
        }
        return false;
    }
    std::string BuiltLevel() {
        Transform* root = levels->CurrentLevelRoot();
        // A missing root becomes a readable name, which makes a failed comparison show the cause
        // instead of crashing.
        return root ? root->gameObject().GetName() : "(none)";
    }

    LevelManager* levels = nullptr;
    LevelCompleteDetector* detector = nullptr;
    GameManager* game = nullptr;
    UIController* ui = nullptr;
    CameraController* cameras = nullptr;
    // One entry per event, as its kind and the level index, such as "completed 0".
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
    // The stored index is already 1, but the level in play remains 0 until the next one is loaded.
    // Replay relies on this difference.
    EXPECT_EQ(levels->CurrentLevelIndex(), 0);
    EXPECT_FALSE(game->IsGameStarted());

    game->OnLoadNextLevel();
    Step();
    EXPECT_EQ(BuiltLevel(), "L1(Clone)");
    EXPECT_EQ(levels->_levelLoader->_levelContainer->childCount(), 1)
        << "the old level is gone after the frame";
    game->OnGameStart();
    // Loading the next level raises no event of its own; "start 1" comes from the touch.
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
    // Replay goes by the level in play, not by the stored index, which the win has already moved
    // on to 1.
    EXPECT_EQ(BuiltLevel(), "L0(Clone)");
    EXPECT_EQ(Prefs::GetInt("CurrentLevel", -1), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"start 0", "completed 0", "restart 0"}));
    // The restart event does not stand for a start: the game waits again, and the touch raises a
    // second "start 0".
    game->OnGameStart();
    EXPECT_EQ(events.back(), "start 0");
}

TEST_F(GameFlowTest, StoredIndexOutsideTheSupportedRangeIsClampedWithAWarning) {
    struct Case {
        int stored;
        int used;
        const char* label;
    };
    // The supported range is 0 to 1000000, and the label shows the index plus 1. INT_MIN and
    // INT_MAX cover the ends of int, where plus or minus one would overflow if done before the
    // clamp.
    for (const Case& c : {Case{-4, 0, "Lv. 1"}, Case{INT_MIN, 0, "Lv. 1"},
                          Case{INT_MAX, 1000000, "Lv. 1000001"}, Case{1000001, 1000000, "Lv. 1000001"}}) {
        SCOPED_TRACE(c.stored);
        Prefs::DeleteAll();
        // Without this, a warning from an earlier case could satisfy the checks of this one.
        log().Clear();
        Prefs::SetInt("CurrentLevel", c.stored);
        Build();
        EXPECT_EQ(levels->CurrentLevelIndex(), c.used);
        EXPECT_EQ(Label(), c.label);
        const std::string warning = "\"CurrentLevel\" is " + std::to_string(c.stored);
        EXPECT_TRUE(log().Contains(LogLevel::Warning, warning));
        EXPECT_TRUE(log().Contains(LogLevel::Warning, "using " + std::to_string(c.used)));
        events.clear();
    }
    // The last supported level stays the last: a win there does not store an index beyond it.
    game->OnGameStart();
    detector->LevelComplete();
    // A win would normally store 1000001, which is outside the range.
    EXPECT_EQ(Prefs::GetInt("CurrentLevel", -1), 1000000);
    ui->OnNextLevelBtnClick();
    EXPECT_EQ(levels->CurrentLevelIndex(), 1000000);
    EXPECT_EQ(Label(), "Lv. 1000001");
}

TEST_F(GameFlowTest, StoredIndexesWithinTheRangeAreUsedWithoutAWarning) {
    // Both ends of the range are included, since the limits themselves must pass without a
    // warning.
    for (int stored : {0, 2, 1000000}) {
        SCOPED_TRACE(stored);
        Prefs::SetInt("CurrentLevel", stored);
        Build();
        EXPECT_EQ(levels->CurrentLevelIndex(), stored);
        EXPECT_EQ(Label(), "Lv. " + std::to_string(stored + 1));
    }
    // The log is not cleared in the loop, so this one check covers all three indexes.
    EXPECT_FALSE(log().Contains(LogLevel::Warning, "CurrentLevel"));
}

TEST_F(GameFlowTest, TwoHitsInOneFrameGiveOneEnlargedShockwaveAndALaterHitANormalOne) {
    Build();
    game->GeneratedShokwave({1, 2, 0});
    GameObject* first = game->CurrentShockwave();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform().localScale(), Vector3::one());
    // A Ref turns false once its object is destroyed, which the raw pointer cannot show. After the
    // next call, first must not be used.
    Ref<GameObject> firstRef(first);
    game->GeneratedShokwave({1, 2, 0});
    EXPECT_FALSE(firstRef) << "the first wave is replaced at once";
    ASSERT_NE(game->CurrentShockwave(), nullptr);
    // The second hit finds the flag still up from the first, so its wave is ten times the normal
    // size.
    EXPECT_EQ(game->CurrentShockwave()->transform().localScale(), Vector3(10, 10, 10));
    EXPECT_TRUE(game->ShockwaveGenerated());

    Step(36);  // 0.6 s
    EXPECT_FALSE(game->ShockwaveGenerated());
    // With the flag down again, the hit counts as a separate one and gets the normal size.
    game->GeneratedShokwave({0, 0, 0});
    EXPECT_EQ(game->CurrentShockwave()->transform().localScale(), Vector3::one());
    Step(60 * 4);
    EXPECT_EQ(game->CurrentShockwave(), nullptr) << "waves are removed after their lifetime";
}

TEST_F(GameFlowTest, ShockwaveManagerFlagIsUpForAboutAThirdOfASecondOfUnscaledTime) {
    ShockwaveManager* manager = nullptr;
    LoadScene("sw", [&](Scene&) { manager = &GameObject::Create("SW").AddComponent<ShockwaveManager>(); });
    Step();
    // The slow time scale tells the two clocks apart. 17 frames are 0.28 s and 19 frames 0.32 s of
    // real time, but 19 frames are only 0.06 s of game time.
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
    // A steady pace instead of the close-up's slow-down, to see the delay counted in game time.
    Tweens::KillTimeScale();
    Time::SetTimeScale(0.5f);
    Step(30);  // 0.25 s of game time
    EXPECT_FALSE(ui->_levelUpPanel->activeSelf());
    // Now 40 frames have passed, 0.33 s of game time. If the delay ran in real time, the pop-up
    // would have shown within the 30 frames before, which last 0.5 s.
    Step(10);
    EXPECT_TRUE(ui->_levelUpPanel->activeSelf());

    // Hides the button first, so that seeing it later proves the next level brought it back.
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
    // One second is longer than the pop-up's delay, so a pop-up still pending from the loss would
    // show by now.
    Step(60);
    EXPECT_FALSE(ui->_gameOverPanel->activeSelf());
    EXPECT_EQ(events, (std::vector<std::string>{"start 0", "fail 0", "restart 0"}));
}

TEST_F(GameFlowTest, TheFirstTouchOfALevelBuiltDuringTheEndOfLevelSlowDownStaysAtPlaySpeed) {
    Build();
    game->OnGameStart();
    detector->LevelComplete();
    ASSERT_TRUE(StepUntilPopUp());
    // Next level and a touch at once, while the slow-down still has most of its second to run.
    ui->OnNextLevelBtnClick();
    // No frame is stepped between the button and the touch. The slow-down has to be stopped by
    // then, otherwise it would go on changing the time scale during play.
    game->OnGameStart();
    Step();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.9f) << "at the touch";
    Step(60);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.9f) << "a second later";
    // Repeating the check later catches a tween that restores or changes the speed only after some
    // time.
    Step(60 * 4);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.9f) << "five seconds later";
}

TEST_F(GameFlowTest, ALevelBuiltAfterASlowMotionStartsAtPlaySpeedAndTheFirstTouchKeepsIt) {
    // A loss during the tutorial's slow motion, which sets the time scale itself, and a win,
    // each left through either button of the pop-up.
    struct Case {
        const char* name;
        float slowMotionAtTheEnd;
        bool won;
        bool replay;
    };
    for (const Case& c :
         {Case{"loss in slow motion, replay", 0.2f, false, true},
          Case{"loss in slow motion, next level", 0.2f, false, false}, Case{"win, replay", 0.9f, true, true},
          Case{"win, next level", 0.9f, true, false}}) {
        SCOPED_TRACE(c.name);
        Build();
        game->OnGameStart();
        // Set just before the end of the level, so that the outcome starts from this speed. A
        // rebuilt level must return to 0.9 and not to the speed found here.
        Time::SetTimeScale(c.slowMotionAtTheEnd);
        if (c.won)
            detector->LevelComplete();
        else
            detector->LevelFail();
        ASSERT_TRUE(StepUntilPopUp());
        // Lets the slow-down run for another half second, so the button is pressed in the middle
        // of it.
        Step(30);
        if (c.replay)
            ui->OnReplayBtnClick();
        else
            ui->OnNextLevelBtnClick();
        Step();
        EXPECT_FLOAT_EQ(Time::timeScale(), 0.9f) << "while waiting for the touch";
        // Three seconds without a touch give a leftover time scale change the chance to show.
        Step(60 * 3);
        EXPECT_FLOAT_EQ(Time::timeScale(), 0.9f) << "still waiting";
        game->OnGameStart();
        Step(60);
        EXPECT_FLOAT_EQ(Time::timeScale(), 0.9f) << "in play";
        // The next case builds onto the same list, so its entries are dropped here.
        events.clear();
    }
}

TEST_F(GameFlowTest, AReplayBeforeThePopUpReturnsToTheArenaCamera) {
    Build();
    EXPECT_EQ(CloseUpPriority(), 0);
    game->OnGameStart();
    detector->LevelFail();
    EXPECT_EQ(CloseUpPriority(), CameraController::kLevelEndPriority) << "the close-up on the loss";
    // Two frames are too short for the pop-up, so the replay happens while the end of the level is
    // still under way.
    Step(2);
    ui->OnReplayBtnClick();
    Step(60);
    // Checked a second later, so a delayed step of the old ending would be noticed if it raised
    // the close-up again.
    EXPECT_EQ(CloseUpPriority(), 0);
    EXPECT_FALSE(ui->_gameOverPanel->activeSelf());
}

TEST_F(GameFlowTest, TheLabelShowsTheNumberOfTheLevelBuiltBeforeItsFirstTouch) {
    Build();
    EXPECT_EQ(Label(), "Lv. 1");
    game->OnGameStart();
    detector->LevelComplete();
    ASSERT_TRUE(StepUntilPopUp());
    ui->OnNextLevelBtnClick();
    // Read without a Step in between: the label has to change in the same call that builds the
    // level.
    EXPECT_EQ(Label(), "Lv. 2");
    game->OnGameStart();
    detector->LevelComplete();
    ASSERT_TRUE(StepUntilPopUp());
    ui->OnReplayBtnClick();
    // The second win has stored index 2, which would read "Lv. 3". The label must follow the level
    // built, index 1.
    EXPECT_EQ(Label(), "Lv. 2") << "the replay rebuilds the level just won";
}

}  // namespace
