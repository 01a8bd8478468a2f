// The duel in its real main scene: levels from the shipped files, the scripted pilot or scripted
// pointer input, on the virtual clock.

#include <gtest/gtest.h>

#include <cmath>

#include "content/autoplay/AutoplayPilot.h"
#include "content/scenes/MainScene.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Mathf.h"
#include "engine/packages/Haptics.h"
#include "engine/packages/HapticsRecorder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/time/Time.h"
#include "game/fighters/DamagePopup.h"
#include "game/fighters/EnemyController.h"
#include "game/fighters/HumanoidBodyCollisionDetector.h"
#include "game/fighters/HumanoidCollisionDetector.h"
#include "game/fighters/HumanoidHitController.h"
#include "game/fighters/PlayerArrow.h"
#include "game/fighters/PlayerController.h"
#include "game/fighters/Trampoline.h"
#include "game/fighters/VariableJoystick.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/UIController.h"
#include "game/flow/WinAnimPlayer.h"
#include "game/hud/VibrationManager.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

// The tests run the main scene frame by frame in one thread of control: `Build` loads it on a
// stored level, played either by an `AutoplayPilot` or by scripted pointer input, then hooks the
// game's level events. Those events land in `events` as text such as "start 1", so a test can
// check their order and number, while the pilot's outcomes land in `results`. Time moves on
// through `Step` and `StepUntil`, so what a test does between two steps falls within the same
// frame.
class DuelTest : public testing_support::HeadlessFixture {
protected:
    // The base fixture has to be up first. Clearing the preferences keeps a level or a vibration
    // switch stored by an earlier test out of this one, and the recorder takes the haptics so that
    // tests can count them.
    void SetUp() override {
        HeadlessFixture::SetUp();
        Prefs::DeleteAll();
        recorder = &Haptics::UseRecorder();
    }

    // The main scene on a stored level; with a pilot when asked.
    void Build(int level, bool withPilot = false, bool idle = false, uint32_t seed = 1) {
        // Stored before the load so that the scene comes up on this level. The number is
        // zero-based: `Build(1)` gives the level labelled "Lv. 2".
        Prefs::SetInt("CurrentLevel", level);
        LoadScene("MainScene", [&](Scene& scene) {
            content::BuildMainScene(scene);
            if (withPilot) {
                pilot = &scene.CreateObject("Pilot").AddComponent<AutoplayPilot>();
                pilot->idle = idle;
                pilot->SetSeed(seed);
                pilot->onResult = [this](const AutoplayResult& r) { results.push_back(r); };
            }
        });
        // With a pilot, `input` stays null, so a test that asks for the pilot must not press or
        // drag.
        if (!withPilot) input = &ScriptedInput::Install();
        // The first frame runs before the manager is fetched and the handlers are added, so an
        // event raised during that frame would not appear in `events`.
        Step();
        game = GameManager::Instance();
        game->LevelStartEvent() += [this](int i) { events.push_back("start " + std::to_string(i)); };
        game->LevelCompletedEvent() += [this](int i) {
            events.push_back("completed " + std::to_string(i));
            // Read inside the handler, so it shows what was already stored at the moment the
            // completion was raised, not what a later frame or a button wrote.
            storedAtWin = Prefs::GetInt("CurrentLevel", -1);
        };
        game->LevelFailEvent() += [this](int i) { events.push_back("fail " + std::to_string(i)); };
        game->LevelRestartEvent() += [this](int i) { events.push_back("restart " + std::to_string(i)); };
    }
    // Steps until `done` holds or `seconds` of real time pass; returns whether it held.
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        // One step stands for a sixtieth of a second, so 0.5 s is at most 30 steps. The condition
        // is tested before stepping: if it already holds, no frame passes.
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (done()) return true;
            Step();
        }
        // The last step may be the one that fulfils the condition, so it is tested once more.
        return done();
    }
    static TextRenderer& winCaption() { return *GameObject::Find("WinText")->GetComponent<TextRenderer>(); }
    // Looked up again on each call because a replay builds new fighters. A reference kept across
    // the rebuild would still point at the old one.
    static PlayerController& Player() { return *PlayerController::Instance(); }
    static EnemyController& Enemy() { return *EnemyController::Instance(); }
    UIController& Ui() { return *UIController::Instance(); }

    HapticsRecorder* recorder = nullptr;
    // Exactly one of `input` and `pilot` is set by `Build`; the other stays null.
    ScriptedInput* input = nullptr;
    AutoplayPilot* pilot = nullptr;
    GameManager* game = nullptr;
    std::vector<AutoplayResult> results;
    std::vector<std::string> events;
    // Stays -1 until a completion is raised, so a missing win can't pass for a stored level.
    int storedAtWin = -1;
};

TEST_F(DuelTest, AWinRaisesOneCompletionStoresTheNextLevelAtOnceCrownsThePlayerAndShowsThePopUpLate) {
    Build(1, true);
    std::vector<float> scales;
    // Stops in the frame where the completion arrives, which leaves the pop-up's delay still ahead
    // for the checks that follow.
    ASSERT_TRUE(StepUntil([&] { return !events.empty() && events.back() == "completed 1"; }, 60));
    EXPECT_EQ(storedAtWin, 2) << "stored before any button is pressed";
    EXPECT_TRUE(Player()._crownObject->activeSelf());
    EXPECT_FALSE(Enemy()._crownObject->activeSelf());
    EXPECT_FALSE(Ui()._levelUpPanel->activeSelf());
    // The end-of-level camera slows time; the pop-up waits 0.3 s of that slowed time.
    Step(20);
    EXPECT_LT(Time::timeScale(), 0.9f);
    ASSERT_TRUE(StepUntil([&] { return Ui()._levelUpPanel->activeSelf(); }, 2));
    // The slow-down outlives the pop-up: the screen of the win runs at 0.2.
    Step(180);
    EXPECT_NEAR(Time::timeScale(), 0.2f, 1e-3);
    // Counted after all the extra frames of the slowed win screen, so a second completion or a
    // late failure would show up here.
    EXPECT_EQ(std::count(events.begin(), events.end(), "completed 1"), 1);
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](auto& e) { return e.rfind("fail", 0) == 0; }),
              0);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].won);
    // The next level waits for its touch at play speed, with its own number and no caption.
    ASSERT_TRUE(winCaption().enabled());
    // Calls the button's handler directly, without a pointer press. The win stored level 2, hence
    // the label "Lv. 3" below.
    Ui().OnNextLevelBtnClick();
    Step();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.9f);
    EXPECT_EQ(Ui()._levelText->_levelText->text, "Lv. 3");
    EXPECT_FALSE(winCaption().enabled());
}

// A quick player presses "Next level" as soon as the pop-up shows: the damage numbers of the last
// strikes and the win's confetti are still in the air then, and must not carry over.
TEST_F(DuelTest, TheNextLevelStartsWithoutTheLastLevelsDamageNumbersOrConfetti) {
    Build(1, true);
    // Waits for the pop-up itself, the earliest moment at which a player could press the button.
    ASSERT_TRUE(StepUntil([&] { return Ui()._levelUpPanel->activeSelf(); }, 60));
    // Adds up the live particles of the confetti sources, looking the player of the win animation
    // up anew so that it also works after the next level is loaded.
    auto confetti = [] {
        int particles = 0;
        for (auto& source : FindObjectOfType<WinAnimPlayer>()->_threeSources)
            particles += source->particleCount();
        return particles;
    };
    // These two checks are preconditions: if nothing were in the air now, finding nothing after
    // the button would prove nothing.
    ASSERT_FALSE(FindObjectsOfType<DamagePopup>().empty()) << "the winning strike's number still shows";
    ASSERT_GT(confetti(), 0);
    Ui().OnNextLevelBtnClick();
    Step();
    EXPECT_TRUE(FindObjectsOfType<DamagePopup>().empty());
    EXPECT_EQ(confetti(), 0);
}

TEST_F(DuelTest, AnIdlePlayerLosesTheEnemyIsCrownedAndReplayRebuildsTheLevelWithoutStarting) {
    // The pilot starts the level but does not fight, so the enemy wins without any scripted hits.
    Build(1, true, true);
    ASSERT_TRUE(StepUntil([&] { return !results.empty(); }, 90));
    EXPECT_FALSE(results[0].won);
    EXPECT_LT(results[0].seconds, 60);
    EXPECT_TRUE(Enemy()._crownObject->activeSelf());
    EXPECT_EQ(Prefs::GetInt("CurrentLevel", -1), 1) << "a loss stores nothing";
    ASSERT_TRUE(StepUntil([&] { return Ui()._gameOverPanel->activeSelf(); }, 3));
    // A `Ref` turns false once its object is destroyed, which is how the test tells a rebuilt
    // level from one that was merely reset.
    Ref<PlayerController> before(PlayerController::Instance());
    Ui().OnReplayBtnClick();
    Step(2);
    EXPECT_FALSE(before) << "the level is rebuilt";
    // The handlers added in `Build` still fire, so the manager outlives the rebuild. With "restart
    // 1" as the last entry, no new start has followed it.
    EXPECT_EQ(events.back(), "restart 1");
    EXPECT_FALSE(game->IsGameStarted());
    EXPECT_TRUE(Ui()._tutorialPanel->activeSelf());
    EXPECT_FALSE(Player()._crownObject->activeSelf());
}

TEST_F(DuelTest, APlayerBeatenJustBeforeTryAgainStartsTheRebuiltLevelInItsOwnColours) {
    // The beaten fighter greys over a second while the loss screen comes up; a quick press must
    // not carry the grey into the fighter of the level it builds, which shares its material.
    auto colours = [](HumanoidController& fighter) {
        // Both the fill and the outline are compared, since either could keep the grey.
        return std::pair{fighter._bodyMaterial->GetColor(Material::kColor),
                         fighter._bodyMaterial->GetColor(Material::kOutlineColor)};
    };
    Build(1, true, true);
    // Taken right after the build, before a blow can have changed the material.
    const auto playerColours = colours(Player());
    ASSERT_TRUE(StepUntil([&] { return !results.empty(); }, 90));
    ASSERT_TRUE(StepUntil([&] { return Ui()._gameOverPanel->activeSelf(); }, 3));
    Ui().OnReplayBtnClick();
    // Three seconds, well past the one-second fade: a fade left running from the old fighter would
    // have reached the shared material by now.
    Step(180);
    EXPECT_EQ(colours(Player()), playerColours);
}

TEST_F(DuelTest, FirstPressStartsTheLevelHoldingHangsTheFighterAndTheReleaseLaunchesIt) {
    Build(1);
    EXPECT_FALSE(game->IsGameStarted());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.9f) << "start-up writes 0.9 after the camera's 1";
    EXPECT_EQ(Time::targetFrameRate(), 60);
    const Vector3 start = Player().transform().position();
    input->PressAt({270, 300});
    Step();
    EXPECT_TRUE(game->IsGameStarted());
    EXPECT_EQ(events, std::vector<std::string>{"start 1"});
    EXPECT_FALSE(Ui()._tutorialPanel->activeSelf());
    // 400 pixels sideways is enough for a full-strength throw, which the speed check after the
    // release relies on.
    input->DragTo({270 + 400, 300});
    Step(40);
    EXPECT_LT(Vector3::Distance(Player().transform().position(), start), 0.5f) << "held still while aiming";
    // `DeltaAngle` compares around the circle, so a reading of 270 counts as -90 and gives a
    // difference of 0.
    EXPECT_NEAR(Mathf::DeltaAngle(Player().transform().eulerAngles().z, -90), 0, 1)
        << "aiming right turns the fighter to -90";
    input->Release();
    Step(12);
    EXPECT_FALSE(Player().CanShot) << "in the cool-down";
    EXPECT_GT(Player().Rigidbody()->velocity().x, 25) << "a full-strength launch to the right";
    EXPECT_TRUE(Player().HitController()->IsHitting());
    // A release during the cool-down launches nothing.
    input->PressAt({270, 300});
    // The second drag points straight up while the first launch went to the right, so a launch
    // wrongly let through would show in the vertical speed. The limit is 20 and not 0 because the
    // fighter is still moving from the first throw.
    input->DragTo({270, 300 + 400});
    Step(2);
    input->Release();
    Step(2);
    EXPECT_LT(Player().Rigidbody()->velocity().y, 20);
    ASSERT_TRUE(StepUntil([&] { return Player().CanShot; }, 1));
}

TEST_F(DuelTest, APressDuringTheCooldownShowsTheArrowFaintUntilTheCooldownEnds) {
    Build(1);
    // Reads the alpha of the gradient's end colour, the value by which the arrow fades in and out.
    auto opacity = [] {
        return PlayerArrow::Instance()->_gradientMaterial->GetColor(SpriteRenderer::kGradientEnd).a;
    };
    input->PressAt({270, 300});
    input->DragTo({270 + 400, 300});
    ASSERT_TRUE(StepUntil([&] { return opacity() > 0.999f; }, 1)) << "a launch that is ready shows in full";
    input->Release();
    Step(2);
    ASSERT_FALSE(Player().CanShot);
    input->PressAt({270, 300});
    Step(20);
    // Guards the next checks: had the cool-down ended within these 20 frames, a faint arrow would
    // no longer be expected.
    ASSERT_FALSE(Player().CanShot) << "still cooling down";
    EXPECT_TRUE(PlayerArrow::Instance()->IsShown());
    EXPECT_NEAR(opacity(), 0.05f, 1e-4f) << "faint while the launch cools down";
    ASSERT_TRUE(StepUntil([&] { return Player().CanShot; }, 1));
    // The arrow is given up to half a second after `CanShot` returns, as its opacity need not jump
    // in the same frame.
    EXPECT_TRUE(StepUntil([&] { return opacity() > 0.999f; }, 0.5f)) << "in full once the launch is ready";
}

TEST_F(DuelTest, BeingStruckWhileAimingCancelsThePressAndAHeadHitDisablesTheJoystick) {
    Build(1);
    input->PressAt({270, 300});
    input->DragTo({270 + 300, 300 + 300});
    Step(3);
    VariableJoystick& joystick = *Player()._joystick;
    ASSERT_TRUE(joystick.IsPointerDown());
    // The hit is delivered by hand in the middle of the drag, and the joystick is checked before
    // another frame runs, so the press must be cancelled within the call itself.
    Player().HitController()->GetHit(60, Player().transform().position(), {-2, 1, 0}, BodyType::Head,
                                     nullptr);
    EXPECT_FALSE(joystick.IsPointerDown());
    EXPECT_FALSE(joystick.IsEnabled()) << "a head hit stuns the player";
    EXPECT_TRUE(Player().IsStuned());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.9f) << "no slow motion when the player is struck";
    input->Release();
    Step(2);
    // A launch would have begun the cool-down and left `CanShot` false, so true here shows that
    // releasing the cancelled press threw nothing.
    EXPECT_TRUE(Player().CanShot) << "the cancelled press launched nothing";
    // 96 frames, enough for the stun to run out and hand the joystick back.
    Step(int(1.6f * 60));
    EXPECT_TRUE(joystick.IsEnabled());
    EXPECT_FALSE(Player().IsStuned());
}

TEST_F(DuelTest, AHeadHitOnTheEnemyStunsItInSlowMotionAndItsPlanRestartsQuicklyAfter) {
    Build(1);
    // A press and release without a drag is enough to start the level.
    input->PressAt({270, 300});
    input->Release();
    Step(2);
    Enemy().HitController()->GetHit(70, Enemy().transform().position(), {3, 0, 0}, BodyType::Head, nullptr);
    EXPECT_TRUE(Enemy().IsStuned());
    EXPECT_TRUE(Enemy()._stunedParticle->activeSelf());
    EXPECT_FLOAT_EQ(Enemy().HealthController()->GetHealth(), Enemy().HealthController()->StartHealth() - 4)
        << "70 on the head deals 4";
    Step(12);
    EXPECT_LT(Time::timeScale(), 0.5f) << "slow motion towards 0.2";
    // A second head hit during the stun knocks back but does not stun again.
    Enemy().HitController()->GetHit(20, Enemy().transform().position(), {3, 0, 0}, BodyType::Head, nullptr);
    // If the second hit had begun a fresh stun, the wait would grow by it; the limit of two
    // seconds bounds the whole stun.
    ASSERT_TRUE(StepUntil([&] { return !Enemy().IsStuned(); }, 2));
    EXPECT_FALSE(Enemy()._stunedParticle->activeSelf());
    // The plan after a stun shows its warning at once and launches within half a second.
    ASSERT_TRUE(StepUntil([&] { return Enemy()._changeTimeScale; }, 0.2f));
    // The side is read in the frame the warning appears, before the enemy can move across the
    // middle.
    const bool right = Enemy().transform().position().x > 0;
    // The camera looks at the arena from the front: +x is the screen's right.
    EXPECT_EQ(Enemy()._warningObjectRight->activeSelf(), right) << "the warning is on the side it comes from";
    EXPECT_EQ(Enemy()._warningObjectLeft->activeSelf(), !right);
    ASSERT_TRUE(StepUntil([&] { return !Enemy()._changeTimeScale; }, 1));
    EXPECT_TRUE(Enemy().HitController()->IsHitting()) << "launched";
    Step(80);
    EXPECT_NEAR(Time::timeScale(), 0.9f, 0.02f) << "back to play speed";
}

TEST_F(DuelTest, TheEnemyDoesNothingBeforeTheFirstTouch) {
    Build(1);
    // Four seconds without any input. The body staying kinematic means that gravity and pushes do
    // not move the enemy while the level waits.
    Step(60 * 4);
    EXPECT_FALSE(Enemy()._gameStarted);
    EXPECT_TRUE(Enemy().Rigidbody()->isKinematic());
    EXPECT_FALSE(Enemy()._warningObjectLeft->activeSelf());
    EXPECT_FALSE(Enemy()._warningObjectRight->activeSelf());
}

TEST_F(DuelTest, TwoHitsInOneFrameThrowBothFightersApart) {
    Build(1);
    input->PressAt({270, 300});
    input->Release();
    Step(2);
    // A kinematic body ignores forces, so both are released before the push.
    Enemy().Rigidbody()->SetKinematic(false);
    Player().Rigidbody()->SetKinematic(false);
    Step();
    // Any speed gained in the step above is cleared, so what is measured later comes from the
    // shockwave alone.
    Enemy().ResetVelocity();
    Player().ResetVelocity();
    // The unit vector from player to enemy, taken before the push. With the enemy straight to the
    // right it is (1, 0, 0): the enemy then needs an x speed above 25 and the player one below
    // -25.
    const Vector3 apart = (Enemy().transform().position() - Player().transform().position()).normalized();
    // No step lies between the two calls, so both hits fall in one frame. Their point is far below
    // the fighters, yet the throw is expected along the line between them.
    game->GeneratedShokwave({0, -10, 0});
    game->GeneratedShokwave({0, -10, 0});
    ASSERT_NE(game->CurrentShockwave(), nullptr);
    EXPECT_EQ(game->CurrentShockwave()->transform().localScale(), Vector3(10, 10, 10));
    // Read at the first physics step after the push, before walls or damping take over: at least
    // a launch's speed, each away from the other.
    ASSERT_TRUE(StepUntil([&] { return Enemy().Rigidbody()->velocity().sqrMagnitude() > 0; }, 0.1f));
    EXPECT_GT(Vector3::Dot(Enemy().Rigidbody()->velocity(), apart), 25) << "the enemy flies off the player";
    EXPECT_LT(Vector3::Dot(Player().Rigidbody()->velocity(), apart), -25) << "the player flies off the enemy";
}

TEST_F(DuelTest, AReplayDuringTheSlowMotionOfAHeadHitStartsTheLevelAgainAtPlaySpeed) {
    Build(1);
    input->PressAt({270, 300});
    input->Release();
    Step(2);
    Enemy().HitController()->GetHit(70, Enemy().transform().position(), {3, 0, 0}, BodyType::Head, nullptr);
    // Three frames put the replay in the middle of the slow-down, which the assertion confirms
    // before the button is pressed.
    Step(3);
    ASSERT_LT(Time::timeScale(), 0.9f) << "slowing down";
    Ui().OnReplayBtnClick();
    Step();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.9f);
    // A leftover slow-down would write the time scale again on a later frame, so one correct frame
    // is not enough.
    Step(90);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.9f) << "nothing of the old level's slow motion runs on";
}

TEST_F(DuelTest, TrampolineBouncesAndStrikesWhileAnObstacleCostsTwoWithoutStun) {
    Build(4);
    input->PressAt({270, 300});
    input->Release();
    Step(2);
    auto* contacts = Player().GetComponent<HumanoidCollisionDetector>();
    Trampoline* trampoline = FindObjectOfType<Trampoline>();
    ASSERT_TRUE(contacts && trampoline);
    // Cleared first, so that the strike seen after the contact can come from the bounce alone.
    Player().HitController()->SetHitting(false);
    auto& pad = *trampoline->GetComponent<Collider>();
    // The contact is handed to the detector directly, which spares steering the fighter onto the
    // pad.
    contacts->OnTriggerEnter(pad);
    EXPECT_TRUE(trampoline->IsBouncing());
    EXPECT_TRUE(Player().HitController()->IsHitting()) << "the bounce counts as a strike";
    Step(4);
    // Points from the pad to the player, so a positive dot product means that the player moves off
    // the pad, whichever way the pad faces.
    const Vector3 away = Player().transform().position() - trampoline->transform().position();
    EXPECT_GT(Vector3::Dot(Player().Rigidbody()->velocity(), away), 0);
    EXPECT_FALSE(trampoline->IsBouncing()) << "the bounce plays for 0.05 s";

    const float before = Player().HealthController()->GetHealth();
    // This overload takes a number in place of a body part. The first argument comes off the
    // health as it is, 2 for 2, whereas a 70 on the head takes 4.
    Player().HitController()->GetHit(2, Player().transform().position(), {1, 0, 0}, 7.0f);
    EXPECT_FLOAT_EQ(Player().HealthController()->GetHealth(), before - 2);
    EXPECT_FALSE(Player().IsStuned());
}

TEST_F(DuelTest, TheVibrationToggleStoresItsStateAndVibratesOnlyWhenSwitchedOn) {
    Build(1);
    ASSERT_TRUE(Ui()._hapticBtn->isOn()) << "on without a stored value";
    EXPECT_TRUE(Haptics::IsEnabled());
    // Drops whatever was recorded while the scene came up, so the counts below start from zero.
    recorder->entries.clear();
    Ui()._hapticBtn->SetIsOn(false);
    EXPECT_EQ(Prefs::GetInt(VibrationManager::IsVibrationOn, -1), 0);
    EXPECT_FALSE(Ui()._hapticOn->activeSelf());
    EXPECT_TRUE(Ui()._hapticOff->activeSelf());
    EXPECT_TRUE(recorder->entries.empty());
    // Moves the switch-on to a new frame, since vibrations are limited to one per frame.
    Step();
    Ui()._hapticBtn->SetIsOn(true);
    EXPECT_EQ(Prefs::GetInt(VibrationManager::IsVibrationOn, -1), 1);
    ASSERT_EQ(recorder->entries.size(), 1u);
    EXPECT_EQ(recorder->entries[0].preset, HapticType::MediumImpact);
    // At most one vibration per frame.
    VibrationManager::Haptic(HapticType::LightImpact);
    EXPECT_EQ(recorder->entries.size(), 1u);
    Step();
    VibrationManager::Haptic(HapticType::LightImpact);
    EXPECT_EQ(recorder->entries.size(), 2u);
}

TEST_F(DuelTest, ScreenshotOfALevelShowsBothFightersTheirHealthBarsAndTheLevelLabel) {
    auto backend = SdlBackend::CreateOffscreen(540, 960);
    // The backend is moved into the render system on the next line, so this plain pointer is for
    // reading pixels and must not be used once the backend is replaced at the end.
    SdlBackend* offscreen = backend.get();
    RenderSystem::Get().SetBackend(std::move(backend));
    Build(1);
    Step(30);
    ASSERT_NE(Ui()._levelText.Get(), nullptr);
    EXPECT_EQ(Ui()._levelText->_levelText->text, "Lv. 2");
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    // Count pixels of a colour around a world point.
    auto countNear = [&](Vector3 world, auto match) {
        // Searches a square of 51 by 51 pixels, 2601 in all, around the projected point. Pixels
        // beyond the 540 by 960 picture are skipped, so a point near the edge gives a lower count
        // instead of a read out of range.
        Vector3 s = camera->WorldToScreenPoint(world);
        int n = 0;
        for (int dx = -25; dx <= 25; ++dx)
            for (int dy = -25; dy <= 25; ++dy) {
                int x = int(s.x) + dx, y = int(s.y) + dy;
                if (x >= 0 && y >= 0 && x < 540 && y < 960 && match(offscreen->ReadPixel(x, y))) ++n;
            }
        return n;
    };
    // Ranges instead of exact colours, so that shading and smoothed edges still match.
    auto blue = [](Color c) { return c.b > 0.6f && c.r < 0.2f && c.g > 0.35f && c.g < 0.6f; };
    auto red = [](Color c) { return c.r > 0.7f && c.g < 0.4f && c.b < 0.4f; };
    EXPECT_GT(countNear(Player().transform().position(), blue), 100) << "the player's body";
    EXPECT_GT(countNear(Enemy().transform().position(), red), 100) << "the enemy's body";
    auto barOf = [](HumanoidController& f) {
        // The sample point lies 1.6 units to the right of the bar's own position.
        return f.transform().parent()->Find("HealthBar")->position() + Vector3(1.6f, 0, 0);
    };
    auto barBlue = [](Color c) { return c.b > 0.8f && c.g > 0.6f && c.r < 0.35f; };
    auto barRed = [](Color c) { return c.r > 0.85f && c.g < 0.4f; };
    EXPECT_GT(countNear(barOf(Player()), barBlue), 40) << "the player's health bar";
    EXPECT_GT(countNear(barOf(Enemy()), barRed), 40) << "the enemy's health bar";
    // The label's own pixels: white text at the top of the screen.
    int white = 0;
    // A window of 200 by 100 pixels in the middle, from 60 to 160 pixels below the top edge; rows
    // count upwards from the bottom.
    for (int x = 170; x < 370; ++x)
        for (int y = 960 - 160; y < 960 - 60; ++y)
            if (Color c = offscreen->ReadPixel(x, y); c.r > 0.9f && c.g > 0.9f && c.b > 0.9f) ++white;
    EXPECT_GT(white, 150) << "the \"Lv. 2\" label is drawn";
    // Takes the backend away again so that later tests run undrawn.
    RenderSystem::Get().SetBackend(nullptr);
}

}  // namespace

namespace {

TEST_F(DuelTest, AFullLaunchCrossesMostOfTheArenaInWellUnderASecondAndTheWallStopsIt) {
    Build(1);
    // Moves the parent, so the whole fighter shifts to the left side and has the arena's width
    // ahead of it.
    Player().transform().parent()->SetPosition({-9, 0, 0});
    Step();
    const float startX = Player().transform().position().x;
    input->PressAt({270, 300});
    input->DragTo({270 + 400, 300 + 20});
    Step(3);
    input->Release();
    const float releasedAt = Time::time();
    float crossedAt = -1;
    // Starts far below any position in the arena, so the first frame replaces it.
    float furthest = -100;
    for (int f = 0; f < 120; ++f) {
        Step();
        const float x = Player().transform().position().x;
        furthest = std::max(furthest, x);
        // The first frame at 16 units or more fixes the time; afterwards `crossedAt` is no longer
        // negative and stays as it is.
        if (crossedAt < 0 && x - startX >= 16) crossedAt = Time::time() - releasedAt;
    }
    ASSERT_GT(crossedAt, 0) << "got only to " << furthest;
    EXPECT_LT(crossedAt, 0.6f) << "16 of the arena's 22 units";
    // The right wall's inner face, from the generated wall.
    GameObject* border = GameObject::Find("BorderGenerator");
    ASSERT_NE(border, nullptr);
    // Starts beyond any wall and shrinks to the nearest inner face on the right. A face is the
    // wall's centre less half its width: centre 12, scale 2 and collider size 1 would give 12 - 1
    // = 11.
    float inner = 1000;
    for (int i = 0; i < border->transform().childCount(); ++i) {
        Transform& wall = border->transform().GetChild(i);
        if (wall.position().x > 5)
            inner = std::min(
                inner, wall.position().x -
                           wall.localScale().x * wall.gameObject().GetComponent<BoxCollider>()->size().x / 2);
    }
    // `furthest` follows the fighter's root over all 120 frames, so passing through the wall and
    // coming back would also fail.
    EXPECT_LT(furthest, inner) << "the fighter stays inside the wall";
}

}  // namespace

namespace {

TEST_F(DuelTest, ContactsHurtOnlyWhenStrikingAtMostOncePerPauseAndTheHeadHurtsMost) {
    Build(1);
    input->PressAt({270, 300});
    input->Release();
    Step(2);
    auto* contacts = Player().GetComponent<HumanoidCollisionDetector>();
    ASSERT_TRUE(contacts && !contacts->_bodies.empty());
    HumanoidBodyCollisionDetector& fist = *contacts->_bodies.back();
    // Writes the fields that a real collision would leave on the body part, so `CheckHit` can be
    // tried with a chosen part and a fixed speed of 45.
    auto touch = [&](BodyType part) {
        fist.Enemy = Enemy().HitController();
        fist.EnemyBody = nullptr;
        fist.EnemyBodyType = part;
        fist.CollisionVelocity = 45;
        fist.HitPosition = Enemy().transform().position();
    };
    const float full = Enemy().HealthController()->GetHealth();
    Player().HitController()->SetHitting(false);
    touch(BodyType::Head);
    contacts->CheckHit();
    EXPECT_FLOAT_EQ(Enemy().HealthController()->GetHealth(), full) << "no strike, no damage";

    Player().HitController()->SetHitting(true);
    // No new `touch` is needed: the contact ignored a moment ago is still on the detector and
    // counts as soon as the fighter is striking.
    contacts->CheckHit();
    EXPECT_FLOAT_EQ(Enemy().HealthController()->GetHealth(), full - 3) << "45 on the head deals 3";
    touch(BodyType::ArmLeg);
    contacts->CheckHit();
    EXPECT_FLOAT_EQ(Enemy().HealthController()->GetHealth(), full - 3) << "0.6 s between hits";
    // 40 frames are about 0.67 s, just over the pause between hits.
    Step(40);
    touch(BodyType::ArmLeg);
    // The longer the strike has lasted, the harder the same contact counts.
    const float hitTime = Player().HitController()->HitTime();
    ASSERT_GT(hitTime, 0.2f);
    Player().HitController()->SetHitting(true);
    contacts->CheckHit();
    // With a strike 0.6 s old, 45 * 1.3 = 58.5 is cut to 58, and 58 / 25 gives 2 in whole numbers.
    // A fresh strike would give 45 / 25 = 1, so the 2 shows that the duration counts.
    const int expected = std::clamp(int(45 * (1 + 0.5f * hitTime)) / 25, 1, 5);
    EXPECT_EQ(expected, 2);
    EXPECT_FLOAT_EQ(Enemy().HealthController()->GetHealth(), full - 3 - float(expected))
        << "a limb takes less";
}

}  // namespace
