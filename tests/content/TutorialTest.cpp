// The tutorial, the first level of the real main scene, played through the scripted pointer as a
// new player would.

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "content/autoplay/AutoplayPilot.h"
#include "content/scenes/MainScene.h"
#include "engine/core/GameObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Mathf.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Time.h"
#include "game/fighters/EnemyController.h"
#include "game/fighters/PlayerArrow.h"
#include "game/fighters/PlayerController.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIController.h"
#include "game/hud/ScreenWrongActionFeedback.h"
#include "game/tutorial/TutorialArrow.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialJoystick.h"
#include "game/tutorial/TutorialPlayerController.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

// Plays the tutorial with the scripted pointer and follows its progress through MoveCount: 0
// before the jump, 1 at the first strike, 2 during the stage change, 3 at the second strike and 4
// when free play begins. PixelsPerUnit learns the joystick's scale from a first press and leaves
// the finger down; DragAndRelease goes on with that press, Move lifts it and starts afresh, and
// both end with the finger up. Handlers added in SetUp write the level events into `events`, where
// tests look for the outcome. Frames count as sixtieths of a real second, even in slow motion.
class TutorialTest : public testing_support::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        // With no level stored, the scene opens on the tutorial.
        Prefs::DeleteAll();
        LoadScene("MainScene", [](Scene& scene) { content::BuildMainScene(scene); });
        input = &ScriptedInput::Install();
        Step();
        game = GameManager::Instance();
        // Subscribed before any touch, because the first press already starts the level.
        game->LevelStartEvent() += [this](int i) { events.push_back("start " + std::to_string(i)); };
        game->LevelCompletedEvent() += [this](int i) {
            events.push_back("completed " + std::to_string(i));
            // Read inside the handler, which shows whether the new level is already stored when
            // the win is announced, not merely some time later.
            storedAtWin = Prefs::GetInt("CurrentLevel", -1);
        };
        game->LevelFailEvent() += [this](int i) { events.push_back("fail " + std::to_string(i)); };
    }

    static TutorialController& Tutorial() { return *TutorialController::Instance(); }
    static TutorialPlayerController& Player() { return *TutorialPlayerController::Instance(); }
    static TutorialJoystick& Joystick() { return *Player()._joystick; }
    static UIController& Ui() { return *UIController::Instance(); }

    // Screen pixels per unit of joystick input, measured on a first press (which starts the level).
    float PixelsPerUnit() {
        // Measured once and kept, also when a test loads the scene again; later calls leave the
        // pointer alone.
        if (_pixelsPerUnit > 0) return _pixelsPerUnit;
        input->PressAt(kPress);
        Step();
        input->DragTo(kPress + Vector2(20, 0));
        Step();
        // If 20 pixels to the right read as 0.2, a unit is 100 pixels.
        _pixelsPerUnit = 20 / Joystick().input().x;
        // Back to the centre; the press stays down.
        input->DragTo(kPress);
        Step();
        // Tells the two drag helpers that a finger is already down.
        _pressedForMeasure = true;
        return _pixelsPerUnit;
    }
    // Touches, drags to `direction` × `length` of the joystick's radius, and lets go.
    void DragAndRelease(Vector2 direction, float length) {
        // Has to come before the flag is looked at, since this call may itself press and set it.
        const float ppu = PixelsPerUnit();
        if (!_pressedForMeasure) {
            input->PressAt(kPress);
            Step();
        }
        _pressedForMeasure = false;
        // The direction is normalised, so `length` alone decides how far the finger goes: at 100
        // pixels a unit, 0.89 is a drag of 89 pixels.
        input->DragTo(kPress + direction.normalized() * (length * ppu));
        // The joystick needs a frame to read the new position before the finger lifts.
        Step();
        input->Release();
        Step();
    }
    // Turns counter-clockwise: up by +10 degrees becomes about (-0.17, 0.98), leaning left.
    static Vector2 Rotated(Vector2 v, float degrees) {
        const float r = degrees * Mathf::Deg2Rad;
        return {v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r)};
    }
    // A new player's move: waits `pause` real seconds, touches, follows the taught direction with
    // the finger for `hold` real seconds and lets go where it then points.
    void Move(const std::function<Vector2()>& along, float pause, float hold) {
        const float ppu = PixelsPerUnit();
        // The measuring press rests at the centre, so letting go here is far too short to count as
        // a move.
        if (_pressedForMeasure) {
            input->Release();
            Step();
        }
        _pressedForMeasure = false;
        // Half a second is 30 frames; at the strike's time scale of 0.2 the game itself advances
        // by just 0.1 s meanwhile.
        Step(int(pause * 60));
        input->PressAt(kPress);
        Step();
        // The direction is asked for again in each frame, because the arrow turns as the fighter
        // moves. A very short hold still gets one frame.
        for (int frame = 0; frame < std::max(1, int(hold * 60)); ++frame) {
            input->DragTo(kPress + along().normalized() * (1.2f * ppu));
            Step();
        }
        // Takes the direction once more, so the release follows the arrow as it now stands; 1.2 of
        // the radius keeps it clear of the minimum length.
        input->DragTo(kPress + along().normalized() * (1.2f * ppu));
        Step();
        input->Release();
        Step();
    }
    // Worked out from the positions at the moment of the call. Before a wait, pass Move a function
    // that calls it, not the value.
    Vector2 FirstStrikeArrow() { return Joystick().AimDirection(TutorialJoystick::kFirstStrikeLift); }
    Vector2 SecondStrikeArrow() { return Joystick().AimDirection(TutorialJoystick::kSecondStrikeLift); }
    // Looks before each step, so a condition that already holds costs no frame and the game stops
    // in the very frame it comes true. False means the time ran out.
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    // The start of all drags, in screen pixels; directions and lengths are measured from here.
    static constexpr Vector2 kPress{270, 400};
    ScriptedInput* input = nullptr;
    GameManager* game = nullptr;
    // Not cleared when a test calls SetUp again. The new level adds its own "start 0", so back()
    // no longer shows the previous win.
    std::vector<std::string> events;
    int storedAtWin = -1;

private:
    // Zero means not measured yet.
    float _pixelsPerUnit = 0;
    bool _pressedForMeasure = false;
};

// Goes the whole way by the pointer, from the first touch to the ordinary level that follows,
// checking at each count what is shown, hidden or replaced.
TEST_F(TutorialTest, ANewPlayerJumpsStrikesTwiceAndCompletesTheTutorialWhichStoresLevelOne) {
    ASSERT_NE(TutorialPlayerController::Instance(), nullptr) << "the first level is the tutorial";
    EXPECT_EQ(PlayerController::Instance(), nullptr);
    EXPECT_FALSE(Ui()._replayButton->activeSelf()) << "the tutorial offers no replay";
    EXPECT_FALSE(Ui()._tutorialPanel->activeSelf()) << "its own instructions replace the game's hint";
    EXPECT_TRUE(Tutorial()._text_1->activeInHierarchy());
    EXPECT_FALSE(Tutorial()._enemyHeadObject->activeSelf());

    // The jump: straight up.
    DragAndRelease({0, 1}, 1);
    EXPECT_EQ(events, std::vector<std::string>{"start 0"});
    EXPECT_EQ(Tutorial().MoveCount, 1);
    EXPECT_NEAR(Time::timeScale(), 0.2f, 1e-4) << "the strike is aimed in slow motion";
    EXPECT_FALSE(Tutorial()._text_1->activeSelf());
    EXPECT_TRUE(Tutorial()._text_2->activeSelf());
    EXPECT_TRUE(Tutorial()._enemyTutorial->activeSelf());
    EXPECT_FALSE(Tutorial()._playerTutorial->activeSelf());
    // The glow shows 0.1 s of real time later, whatever the slow motion.
    Step(8);
    // Eight frames are 0.13 s, just past the 0.1 s delay.
    ASSERT_TRUE(Tutorial()._enemyHeadObject->activeSelf());
    EXPECT_EQ(Tutorial()._headColorTween.Count(), 3);
    EXPECT_EQ(Tutorial()._tutorialArrowTween.Count(), 1) << "the slow pulse was replaced by the fast one";

    // The strike: along the arrow, at the point above the glowing head.
    Ref<GameObject> stage1 = Tutorial()._stage1;
    DragAndRelease(Joystick().AimDirection(TutorialJoystick::kFirstStrikeLift), 1);
    EXPECT_EQ(Tutorial().MoveCount, 2);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);

    // The stage change: 1.5 s of real time, then a second of black-out.
    ASSERT_TRUE(StepUntil([&] { return Tutorial().MoveCount == 3; }, 4));
    Step();
    // The Ref taken before the strike turns false once its object is destroyed, which a plain
    // pointer could not show.
    EXPECT_FALSE(stage1) << "stage one is gone";
    EXPECT_TRUE(Tutorial()._stage2->activeSelf());
    EXPECT_TRUE(GameObject::Find("enemy 2"));
    EXPECT_FLOAT_EQ(Tutorial()._enemyControllerStage_2->HealthController()->GetHealth(), 1) << "one hit ends it";

    // The second strike, then free play until the second enemy falls.
    ASSERT_TRUE(StepUntil([&] { return Joystick().IsEnabled() && !Player().IsStuned(); }, 3));
    DragAndRelease(Joystick().AimDirection(TutorialJoystick::kSecondStrikeLift), 1);
    EXPECT_EQ(Tutorial().MoveCount, 4);
    // Waits up to 0.8 s for the win and then throws straight at the enemy, at most twenty times. A
    // round in which the joystick is disabled is spent waiting.
    for (int tries = 0; tries < 20 && events.back() != "completed 0"; ++tries) {
        StepUntil([&] { return events.back() == "completed 0"; }, 0.8f);
        // Without an enemy there is nothing to aim at; the assertion after the loop then decides.
        if (events.back() == "completed 0" || !EnemyController::Instance()) break;
        const Vector3 to = EnemyController::Instance()->transform().position() - Player().transform().position();
        if (Joystick().IsEnabled()) DragAndRelease({to.x, to.y}, 1);
    }
    ASSERT_EQ(events.back(), "completed 0");
    EXPECT_EQ(storedAtWin, 1);
    EXPECT_EQ(Prefs::GetInt("CurrentLevel", -1), 1);
    EXPECT_TRUE(Player()._crownObject->activeSelf()) << "the tutorial's player is crowned";
    ASSERT_TRUE(StepUntil([&] { return Ui()._levelUpPanel->activeSelf(); }, 3));
    Ui().OnNextLevelBtnClick();
    Step(2);
    EXPECT_EQ(TutorialPlayerController::Instance(), nullptr);
    ASSERT_NE(PlayerController::Instance(), nullptr);
    EXPECT_TRUE(Ui()._replayButton->activeSelf()) << "the game's levels offer a replay again";
}

TEST_F(TutorialTest, ReleasesAreJudgedByLengthAndAngleAtTheJump) {
    struct Case {
        const char* what;
        float degreesOffUp, length;
        bool accepted;
    };
    // Two cases lie on either side of the ten-degree limit and one just under the minimum length.
    // The last comes close to both limits at once, from the other side of up.
    const Case cases[] = {
        {"just short", 0, 0.89f, false},
        {"within ten degrees", 9.9f, 1, true},
        {"ten degrees off", 10.2f, 1, false},
        {"full length, other side", -9.5f, 0.95f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh tutorial for every case.
        TearDown();
        SetUp();
        DragAndRelease(Rotated({0, 1}, c.degreesOffUp), c.length);
        EXPECT_EQ(Tutorial().MoveCount, c.accepted ? 1 : 0);
        if (c.accepted) {
            EXPECT_FALSE(Joystick().IsPointerDown());
            EXPECT_FALSE(Player().IsJoysticTuched());
            continue;
        }
        // The two refusals leave different states behind: too short a drag is passed over, a wrong
        // angle resets the handle.
        if (c.length < TutorialJoystick::kMinReleaseLength) {
            // Ignored altogether: the handle stays out and the fighter keeps braking.
            EXPECT_GT(Joystick().handle->anchoredPosition.magnitude(), 1);
            EXPECT_TRUE(Joystick().IsPointerDown());
            EXPECT_TRUE(Player().IsJoysticTuched());
        } else {
            // Rejected: the handle recentres, the finger still counts as down.
            EXPECT_FLOAT_EQ(Joystick().handle->anchoredPosition.magnitude(), 0);
            EXPECT_FLOAT_EQ(Joystick().input().magnitude(), 0);
            EXPECT_TRUE(Player().IsJoysticTuched());
        }
        // A second, full drag straight up throws.
        DragAndRelease({0, 1}, 1);
        // Whichever refusal came first, the tutorial can still be played on.
        EXPECT_EQ(Tutorial().MoveCount, 1);
    }
}

TEST_F(TutorialTest, NoReleaseCountsDuringTheStageChangeAndAnyFullReleaseThrowsInFreePlay) {
    DragAndRelease({0, 1}, 1);
    ASSERT_EQ(Tutorial().MoveCount, 1);
    // A strike that misses the taught direction by more than five degrees is refused.
    DragAndRelease(Rotated(Joystick().AimDirection(TutorialJoystick::kFirstStrikeLift), 6), 1);
    EXPECT_EQ(Tutorial().MoveCount, 1);
    // Moves the count on directly, without a strike, so the drags below fall within the stage
    // change.
    Tutorial().ChangeMoveCount();
    ASSERT_EQ(Tutorial().MoveCount, 2);
    // Straight up was right at the jump, and even that is refused now.
    for (Vector2 direction : {Vector2(0, 1), Vector2(1, 0.2f), Vector2(-1, -1)}) {
        DragAndRelease(direction, 1);
        EXPECT_EQ(Tutorial().MoveCount, 2);
    }
    EXPECT_FALSE(Tutorial()._stage1->activeSelf() && TutorialArrow::Instance() &&
                 TutorialArrow::Instance()->gameObject().activeSelf())
        << "the arrow is hidden while the stage changes";
    Tutorial().ChangeMoveCount();
    Tutorial().ChangeMoveCount();
    // Two more calls took the count from 2 through 3 to 4, free play.
    ASSERT_EQ(Tutorial().MoveCount, 4);
    // The same direction was refused at count 2. A throw in free play still raises the count.
    DragAndRelease({-1, -1}, 1);
    EXPECT_EQ(Tutorial().MoveCount, 5) << "free play: any direction";
    EXPECT_FALSE(Player().IsJoysticTuched()) << "thrown";
}

TEST_F(TutorialTest, AHitOnTheTutorialPlayerDisablesItsJoystickForTheStunTime) {
    DragAndRelease({0, 1}, 1);
    Player().HitController()->GetHit(60, Player().transform().position(), {-2, 1, 0}, BodyType::Head, nullptr);
    EXPECT_FALSE(Joystick().IsEnabled());
    EXPECT_FALSE(Player().IsJoysticTuched());
    // A touch while stunned does nothing.
    input->PressAt(kPress);
    Step();
    EXPECT_FALSE(Joystick().IsPointerDown());
    input->Release();
    // With the frame of the touch, 85 frames have passed since the hit, short of the 90 that make
    // 1.5 s; twelve more bring it to 97.
    Step(int(1.4f * 60));
    EXPECT_FALSE(Joystick().IsEnabled());
    Step(12);
    EXPECT_TRUE(Joystick().IsEnabled()) << "back after 1.5 s";
}

TEST_F(TutorialTest, TheHintArrowPointsUpThenAtTheHeadAndIsAuthoredUpright) {
    TutorialArrow& arrow = *TutorialArrow::Instance();
    EXPECT_FLOAT_EQ(arrow._spriteRenderer->size.y, arrow._maxDistance);
    DragAndRelease({0, 1}, 1);
    Step(30);
    // A finger held down keeps the fighter still in the air; the arrow settles on the aim.
    input->PressAt(kPress);
    Step(40);
    const Vector2 aim = Joystick().AimDirection(TutorialJoystick::kFirstStrikeLift);
    // The sprite points up at angle zero, hence the 90 degrees taken off: an aim straight to the
    // right is -90.
    const float expected = std::atan2(aim.y, aim.x) * Mathf::Rad2Deg - 90;
    // DeltaAngle compares across the full turn, so 270 and -90 count as the same angle.
    EXPECT_NEAR(Mathf::DeltaAngle(arrow.transform().eulerAngles().z, expected), 0, 3);
    EXPECT_NEAR(arrow._spriteRenderer->size.y, arrow._maxDistance, 1e-3);
}

}  // namespace

namespace {

// Releases exactly along the arrow at seeded moments: after the jump, before the fighter falls
// back to the ground, and after holding for a seeded time.
TEST_F(TutorialTest, ReleasingAlongTheArrowHitsTheHeadAtTheFirstStrikeAndWinsAtTheSecond) {
    // Ten seeds are played and one miss is allowed for each strike. The seeds that missed are
    // collected for the message, so that a failure can be played again.
    int headHits = 0, wins = 0;
    std::string missedHead, missedSecond;
    for (unsigned seed = 1; seed <= 10; ++seed) {
        TearDown();
        SetUp();
        // A generator for each seed keeps its timings independent of the other seeds. The draws
        // depend on their order, so an extra one shifts those that follow.
        std::mt19937 random(seed);
        auto between = [&](float low, float high) {
            return std::uniform_real_distribution<float>(low, high)(random);
        };
        Move([] { return Vector2(0, 1); }, 0, between(0.05f, 0.6f));
        ASSERT_EQ(Tutorial().MoveCount, 1);
        // Held as a Ref because the stage change removes this enemy; the wait below tests it
        // before asking for the stun.
        Ref<EnemyController> enemy = Tutorial()._enemyControllerStage_1;
        Move([&] { return FirstStrikeArrow(); }, between(0.15f, 1.2f), between(0.05f, 0.8f));
        ASSERT_EQ(Tutorial().MoveCount, 2) << "seed " << seed << ": the release along the arrow is accepted";
        if (StepUntil([&] { return enemy && enemy->IsStuned(); }, 1.5f))
            ++headHits;
        else
            missedHead += " " + std::to_string(seed);
        // The stage changes once the strike is accepted, hit or miss, so a missed head does not
        // end the seed's run.
        ASSERT_TRUE(StepUntil([&] { return Tutorial().MoveCount == 3; }, 4));
        Step(2);
        Move([&] { return SecondStrikeArrow(); }, between(0.15f, 2), between(0.05f, 0.8f));
        ASSERT_EQ(Tutorial().MoveCount, 4) << "seed " << seed;
        if (StepUntil([&] { return events.back() == "completed 0"; }, 2))
            ++wins;
        else
            missedSecond += " " + std::to_string(seed);
    }
    EXPECT_GE(headHits, 9) << "missed the head with seeds" << missedHead;
    EXPECT_GE(wins, 9) << "the second strike missed with seeds" << missedSecond;
}

// Ten seconds are 600 frames before each move. The aim is taken as the finger moves, after the
// wait, so it fits where the fighter has drifted to.
TEST_F(TutorialTest, ASlowPlayerWhoWaitsTenSecondsBeforeEveryMoveStillWins) {
    Move([] { return Vector2(0, 1); }, 10, 0.5f);
    ASSERT_EQ(Tutorial().MoveCount, 1);
    Move([&] { return FirstStrikeArrow(); }, 10, 0.5f);
    ASSERT_EQ(Tutorial().MoveCount, 2);
    ASSERT_TRUE(StepUntil([&] { return Tutorial().MoveCount == 3; }, 4));
    Ref<EnemyController> second = Tutorial()._enemyControllerStage_2;
    Move([&] { return SecondStrikeArrow(); }, 10, 0.5f);
    EXPECT_EQ(Tutorial().MoveCount, 4);
    StepUntil([&] { return events.back() == "completed 0"; }, 2);
    // Comparing the whole list also rules out a failed level or a second start on the way.
    EXPECT_EQ(events, (std::vector<std::string>{"start 0", "completed 0"})) << "the taught strike ends it";
}

TEST_F(TutorialTest, NoStrikeIsTakenWhileItsTargetIsNotInPlay) {
    // Right after the jump the head does not glow yet: a release in any direction is refused.
    DragAndRelease({0, 1}, 1);
    ASSERT_FALSE(Tutorial()._enemyHeadObject->activeSelf());
    DragAndRelease({-1, -0.3f}, 1);
    EXPECT_EQ(Tutorial().MoveCount, 1) << "a release before the head glows";
    Step(8);
    ASSERT_TRUE(Tutorial()._enemyAimPoint->activeSelf());
    // Accepts is asked directly: it judges a direction for the given count and leaves the
    // tutorial's own count as it is.
    EXPECT_TRUE(Joystick().Accepts(1, FirstStrikeArrow())) << "the taught strike, once the head glows";
    // With its target hidden, the strike has nothing to be measured against, and the answer must
    // be no for any direction.
    Tutorial()._enemyAimPoint->SetActive(false);
    EXPECT_FALSE(Joystick().Accepts(1, {1, 0})) << "an inactive target";
    EXPECT_FALSE(Joystick().Accepts(1, {0, 1}));
    // The stage change has moved the count on, but the second enemy is not there yet.
    EXPECT_FALSE(GameObject::Find(TutorialJoystick::kSecondTarget));
    // Asks about count 3 while the tutorial still stands at 1, when the second target does not
    // exist.
    EXPECT_FALSE(Joystick().Accepts(3, {1, 0})) << "a missing target";
    EXPECT_FALSE(Joystick().Accepts(3, {0, 1}));
}

TEST_F(TutorialTest, TheStrikeWindowDoesNotOpenWhenTheSecondStageBegins) {
    DragAndRelease({0, 1}, 1);
    Step(8);
    DragAndRelease(FirstStrikeArrow(), 1);
    ASSERT_EQ(Tutorial().MoveCount, 2);
    TutorialJoystick& joystick = Joystick();
    // Returns in the frame the count becomes 3, without a further step, which is the moment the
    // next checks need.
    ASSERT_TRUE(StepUntil([&] { return Tutorial().MoveCount == 3; }, 4));
    // Released in the frame the count moved on, before the joystick has looked for "enemy 2".
    EXPECT_FALSE(joystick.Accepts(3, {-1, -1}));
    EXPECT_FALSE(joystick.Accepts(3, {1, 0}));
    // Two frames let the joystick find its new target; from then on the taught direction is
    // accepted.
    Step(2);
    EXPECT_TRUE(joystick.Accepts(3, SecondStrikeArrow())) << "the taught strike";
}

TEST_F(TutorialTest, ARefusedReleaseFlashesTheScreenAndHidesTheLaunchArrow) {
    ScreenWrongActionFeedback* feedback = ScreenWrongActionFeedback::Instance();
    ASSERT_NE(feedback, nullptr) << "the tutorial shows refused moves";
    Image& border = *feedback->_border;
    EXPECT_FLOAT_EQ(border.color.a, 0);
    PlayerArrow* launchArrow = Joystick()._playerArrow.Get();
    ASSERT_NE(launchArrow, nullptr);
    // Full length but 40 degrees off, so the angle is what gets it refused.
    DragAndRelease(Rotated({0, 1}, 40), 1);
    ASSERT_EQ(Tutorial().MoveCount, 0);
    // Nine frames are 0.15 s, while the flash is visible; by the end of the next second it must
    // have faded.
    Step(9);
    EXPECT_GT(border.color.a, 0.1f) << "the screen flashes";
    EXPECT_FALSE(launchArrow->IsShown()) << "the launch arrow is gone";
    Step(60);
    EXPECT_LT(border.color.a, 0.01f) << "and fades again";
    // An accepted release does not flash.
    DragAndRelease({0, 1}, 1);
    ASSERT_EQ(Tutorial().MoveCount, 1);
    // The same wait as after the refused release, so a flash would show here too.
    Step(9);
    EXPECT_LT(border.color.a, 0.01f);
}

// The limit itself is outside: 10 degrees is refused and 9.9 accepted, to either side. The last
// drag repeats the exact limit through the pointer.
TEST_F(TutorialTest, AJumpExactlyTenDegreesOffUpIsRefused) {
    for (float degrees : {10.0f, -10.0f}) {
        SCOPED_TRACE(degrees);
        EXPECT_FALSE(Joystick().Accepts(0, Rotated({0, 1}, degrees)));
        EXPECT_TRUE(Joystick().Accepts(0, Rotated({0, 1}, degrees * 0.99f)));
    }
    DragAndRelease(Rotated({0, 1}, 10), 1);
    EXPECT_EQ(Tutorial().MoveCount, 0);
}

}  // namespace

namespace {

// A new player who holds the aim for a long time: the first enemy keeps standing where the arrow
// points (left to itself, a ragdoll standing still tips over within a few seconds), and the
// release along the arrow is still taken.
TEST_F(TutorialTest, TheFirstEnemyKeepsStandingWhileANewPlayerHoldsTheAimForFifteenSeconds) {
    Move([] { return Vector2(0, 1); }, 0, 0.3f);
    ASSERT_EQ(Tutorial().MoveCount, 1);
    Ref<EnemyController> enemy = Tutorial()._enemyControllerStage_1;
    float lowest = 1;
    Move(
        [&] {
            lowest = std::min(lowest, enemy->transform().up().y);
            return FirstStrikeArrow();
        },
        2, 15);
    EXPECT_GT(lowest, 0.99f) << "the enemy tilted while the player aimed";
    EXPECT_EQ(Tutorial().MoveCount, 2) << "the release along the arrow is accepted";
}

}  // namespace

TEST_F(TutorialTest, TheFirstEnemyPlansNothingAfterTheFirstStrikeSoNoWarningShowsInTheBlackOut) {
    // The head strike stuns the enemy; the stun ends inside the black-out, and the finished stage's
    // enemy must stay still until it goes.
    Move([] { return Vector2(0, 1); }, 0, 0.3f);
    Ref<EnemyController> enemy = Tutorial()._enemyControllerStage_1;
    Ref<GameObject> left = enemy->_warningObjectLeft, right = enemy->_warningObjectRight;
    ASSERT_TRUE(left && right);
    Move([&] { return FirstStrikeArrow(); }, 0.3f, 0.3f);
    ASSERT_EQ(Tutorial().MoveCount, 2);
    int signFrames = 0;
    bool stunned = false;
    while (enemy && Tutorial().MoveCount == 2) {
        stunned = stunned || enemy->IsStuned();
        if ((left && left->activeSelf()) || (right && right->activeSelf())) ++signFrames;
        Step();
    }
    ASSERT_TRUE(stunned) << "the strike along the arrow lands on the head";
    EXPECT_EQ(signFrames, 0);
}
