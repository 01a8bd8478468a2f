// A steady frame of the game allocates nothing: the real main scene, headless, counted through
// the global allocation functions (replaced in this program only). Level loads and the frames
// that follow them may allocate; the frames counted here come well after. So may the analytics'
// scheduled record of the player's properties (a line of JSON every few seconds of real time):
// the frames counted lie between two of them.

#include <gtest/gtest.h>

#include <cmath>

#include "content/autoplay/AutoplayPilot.h"
#include "content/scenes/MainScene.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routine/Routine.h"
#include "engine/time/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "framework/analytics/AnalyticsParameters.h"
#include "framework/analytics/EventSubscriptions.h"
#include "framework/analytics/UserDataProvider.h"
#include "framework/persistence/SerializableComponent.h"
#include "game/fighters/BodyType.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIController.h"
#include "tests/support/CountingAllocator.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

// A record saved after every level, its names longer than a string's inline room.
class LevelTally : public Behaviour, public KelvoGames::Serialization::SerializableComponent {
    ENGINE_COMPONENT(LevelTally)
public:
    int startedLevels = 0, wonLevels = 0;
    float secondsInLevels = 0;

protected:
    void DeclareFields(KelvoGames::Serialization::FieldList& fields) override {
        fields.Add("_startedLevelCountOfAllTime", startedLevels)
            .Add("_wonLevelCountOfAllTime", wonLevels)
            .Add("_secondsInLevelsOfAllTime", secondsInLevels);
    }
};

// Starts routines for a test.
class RoutineHost : public Behaviour {
    ENGINE_COMPONENT(RoutineHost)
};

class SteadyFrameAllocationTest : public testing_support::HeadlessFixture {
protected:
    // The main scene on level index 1, with a pilot (idle unless asked otherwise) that plays one
    // level.
    void Start(bool withPilot, bool idle = true) {
        Prefs::DeleteAll();
        Prefs::SetInt("CurrentLevel", 1);
        LoadScene("MainScene", [&](Scene& scene) {
            content::BuildMainScene(scene);
            if (!withPilot) return;
            pilot = &scene.CreateObject("Pilot").AddComponent<AutoplayPilot>();
            pilot->idle = idle;
            pilot->levels = 1;  // then it stays on the end screen
        });
    }
    // Allocations over the frames from just after one of the analytics' scheduled records to
    // just before the next. A whole interval goes by first, so that kept storage (lists that
    // grow to what a frame needs, then stay) has met what the state brings along.
    long long AllocationsBetweenRecords() {
        const double interval = KelvoGames::Analytics::UserDataProvider::RepeatedDispatchInterval;
        const double next = (std::floor(Time::realtimeSinceStartup() / interval) + 2) * interval;
        while (Time::realtimeSinceStartup() < next + 0.1) Step();
        const int frames = int((interval - 0.3) * 60);
        return counting_allocator::AllocationsDuring([&] { Step(frames); });
    }
    // Counts the records of the player's properties that go out (one per key and dispatch).
    void HearRecords() {
        auto* user = KelvoGames::Analytics::UserDataProvider::Instance();
        ASSERT_TRUE(user);
        recordSub = user->UserDataIntUpdatedEvent.Subscribe([this](const std::string& key, int) {
            ++recordedKeys;
            if (key == "CurrentLevel") ++recordedLevels;
        });
    }
    void TearDown() override {
        if (auto* user = KelvoGames::Analytics::UserDataProvider::Instance())
            user->UserDataIntUpdatedEvent.Unsubscribe(recordSub);
        HeadlessFixture::TearDown();
    }
    AutoplayPilot* pilot = nullptr;
    SubscriptionId recordSub = 0;
    int recordedKeys = 0, recordedLevels = 0;
};

TEST_F(SteadyFrameAllocationTest, WaitingForTheFirstTouch) {
    Start(false);
    Step(60);
    EXPECT_EQ(AllocationsBetweenRecords(), 0);
}

// The frames in which the first scheduled records of the player's properties go out (the first
// copies into the provider's kept bags) allocate nothing: the bags were sized with the scene.
TEST_F(SteadyFrameAllocationTest, FramesWithTheFirstRecordsOfThePlayersProperties) {
    Start(false);
    Step(2);  // the load frames
    HearRecords();
    const double interval = KelvoGames::Analytics::UserDataProvider::RepeatedDispatchInterval;
    int recordFrames = 0;
    long long allocations = 0;
    while (Time::realtimeSinceStartup() < 2 * interval + 0.5) {
        const int before = recordedKeys;
        const long long n = counting_allocator::AllocationsDuring([&] { Step(); });
        if (recordedKeys == before) continue;
        ++recordFrames;
        allocations += n;
    }
    ASSERT_GE(recordFrames, 1);
    EXPECT_EQ(allocations, 0) << "over " << recordFrames << " frames with a record";
}

TEST_F(SteadyFrameAllocationTest, WaitingInSlowMotion) {
    Start(false);
    Step(60);
    Time::SetTimeScale(0.3f);
    Step(10);
    EXPECT_EQ(AllocationsBetweenRecords(), 0);
}

TEST_F(SteadyFrameAllocationTest, OnTheLossScreen) {
    Start(true);
    // The idle player is beaten within a minute of game time.
    for (int i = 0; i < 60 * 90 && pilot->played() == 0; ++i) Step();
    ASSERT_EQ(pilot->played(), 1);
    ASSERT_FALSE(pilot->current().won);
    // The pop-up has come in and the fighters have come to rest.
    Step(600);
    UIController* ui = UIController::Instance();
    ASSERT_TRUE(ui && ui->_gameOverPanel && ui->_gameOverPanel->activeInHierarchy());
    EXPECT_EQ(AllocationsBetweenRecords(), 0);
}

// A frame with a strike landing (the blood and its sparks, the shockwave, the damage number, the
// sound, the shake) allocates nothing, from the level's first strike on: the effects' copies were
// made with the scene. The strike that ends the level is left out: a level's end is a moment of
// its own.
TEST_F(SteadyFrameAllocationTest, FramesWithAStrikeLanding) {
    Start(true, false);
    Step();
    GameManager* game = GameManager::Instance();
    ASSERT_TRUE(game);
    int strikes = 0;
    const SubscriptionId sub = game->StrikeLandedEvent().Subscribe([&strikes](int, BodyType) { ++strikes; });
    int strikeFrames = 0;
    long long allocations = 0;
    for (int i = 0; i < 60 * 90 && pilot->played() == 0; ++i) {
        const int before = strikes;
        const long long n = counting_allocator::AllocationsDuring([&] { Step(); });
        if (strikes == before || !pilot->levelRunning()) continue;
        ++strikeFrames;
        allocations += n;
    }
    game->StrikeLandedEvent().Unsubscribe(sub);
    ASSERT_EQ(pilot->played(), 1);
    ASSERT_GE(strikeFrames, 2);
    EXPECT_EQ(allocations, 0) << "over " << strikeFrames << " frames with a strike";
}

// Tweens made per event (a hit, a touch) reuse the storage of those that went before: once a
// round of them has come and gone, the same round again allocates nothing.
TEST_F(SteadyFrameAllocationTest, TweensMadeAgainReuseTheStorageOfFinishedOnes) {
    Step();
    float value = 0;
    int calls = 0;
    auto round = [&] {
        Sequence s = Tween::Sequence();
        s.Append(Tween::To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 0.1f));
        s.AppendInterval(0.05f);
        s.AppendCallback([&calls] { ++calls; });
        s.Append(Tween::To([&value] { return value; }, [&value](float v) { value = v; }, 0.0f, 0.1f));
        s.OnComplete([&calls] { ++calls; });
        Tween::DelayedCall(0.2f, [&calls] { ++calls; });
        Step(30);  // all of them done and gone
    };
    round();
    ASSERT_EQ(calls, 3);
    EXPECT_EQ(counting_allocator::AllocationsDuring(round), 0);
    EXPECT_EQ(calls, 6);
}

// The game's callbacks capture a Ref or two and a few values: more than a std::function holds
// without a heap block of its own. They sit in the tween's recycled storage instead.
TEST_F(SteadyFrameAllocationTest, TweenCallbacksCapturingRefsAndValuesReuseStorageToo) {
    GameObject* holder = nullptr;
    LoadScene("s", [&](Scene&) { holder = &GameObject::Create("holder"); });
    Step();
    int calls = 0;
    auto round = [&] {
        Ref<GameObject> self(holder), other(holder);
        Vector3 direction{1, 2, 3};
        Sequence s = Tween::Sequence();
        s.AppendInterval(0.05f);
        s.AppendCallback([self, direction, &calls] { calls += self && direction.x == 1; });
        s.OnComplete([self, other, &calls] { calls += self && other; });
        Tween::DelayedCall(0.1f, [self, other, direction, &calls]() mutable {
            calls += self && other && direction.y == 2;
            direction = Vector3::zero();
        });
        Step(30);
    };
    round();
    ASSERT_EQ(calls, 3);
    EXPECT_EQ(counting_allocator::AllocationsDuring(round), 0);
    EXPECT_EQ(calls, 6);
}

// An effect made per event with Reuse (a burst of particles, destroyed once it is over) comes
// back from the copy the last one left: once a round has made its copies and a second has taken
// them back, the same round again allocates nothing.
TEST_F(SteadyFrameAllocationTest, EffectsMadeAgainWithReuseAllocateNothing) {
    GameObject* effect = nullptr;
    LoadScene("s", [&](Scene& scene) {
        effect = &scene.CreateTemplate("Burst");
        for (GameObject* part : {effect, &GameObject::Create("Sparks", effect->transform())}) {
            auto& particles = part->AddComponent<ParticleSystem>();
            particles.looping = false;
            particles.rateOverTime = 0;
            particles.bursts = {{0, 20}};
            particles.startLifetime = FloatRange(0.2f, 0.4f);
        }
    });
    Step();
    auto round = [&] {
        for (int i = 0; i < 3; ++i) Destroy(&Reuse(*effect, Vector3(float(i), 0, 0), Quaternion::identity()), 0.5f);
        Step(45);  // all of them over and destroyed
    };
    round();
    round();
    EXPECT_EQ(counting_allocator::AllocationsDuring(round), 0);
}

// An analytics bag is filled, handed on by copy and cleared for every event; once a round has
// made the storage, the same round again (keys longer than a string's inline room) allocates
// nothing, and neither does a round with fewer keys.
TEST(SteadyAnalyticsBagTest, RefilledAndCopiedBagsReuseTheirStorage) {
    using KelvoGames::Analytics::AnalyticsParameters;
    const std::string counter = "TotalInLevelTimeOfEveryLevel", share = "ShareOfPlayedFramesSlowed",
                      flag = "PlayerHasSeenTheTutorial", name = "NameOfTheCurrentArena";
    AnalyticsParameters bag, copy;
    int walked = 0;
    auto round = [&](bool all) {
        bag.SetInt(counter, 12);
        bag.SetFloat(share, 0.25f);
        if (all) bag.SetBool(flag, true);
        if (all) bag.SetString(name, "Docks");
        bag.AddInt(counter, 3);
        copy = bag;
        copy.IterateOverInts([&walked](const std::string&, const int& v) { walked += v; });
        bag.Clear();
        copy.Clear();
    };
    round(true);
    EXPECT_EQ(counting_allocator::AllocationsDuring([&] { round(true); }), 0);
    EXPECT_EQ(counting_allocator::AllocationsDuring([&] { round(false); }), 0);
    EXPECT_EQ(counting_allocator::AllocationsDuring([&] { round(true); }), 0);
    EXPECT_EQ(walked, 4 * 15);
}

// A subscriber that comes in play (a routine's, a moment after the start) finds the room made for
// it at load: neither the events' entries nor the scoped subscriptions allocate, and they end with
// their holder as ever.
TEST(SteadySubscriptionTest, SubscriptionsIntoRoomMadeEarlierAllocateNothing) {
    Event<int> levelUp;
    Event<> levelFailed;
    const SubscriptionId early = levelUp.Subscribe([](int) {});
    levelUp.MakeRoomFor(2);
    levelFailed.MakeRoomFor(1);
    KelvoGames::EventSubscriptions subscriptions;
    subscriptions.MakeRoomFor(3);
    int heard = 0;
    EXPECT_EQ(counting_allocator::AllocationsDuring([&] {
                  subscriptions.Add(levelUp, [&heard](int next) { heard += next; });
                  subscriptions.Add(levelUp, [&heard](int next) { heard += 10 * next; });
                  subscriptions.Add(levelFailed, [&heard] { heard += 100; });
              }),
              0);
    levelUp.Raise(2);
    levelFailed.Raise();
    EXPECT_EQ(heard, 122);
    subscriptions.Clear();
    levelUp.Raise(2);
    levelFailed.Raise();
    EXPECT_EQ(heard, 122);
    EXPECT_EQ(levelUp.SubscriberCount(), 1u);
    EXPECT_EQ(levelFailed.SubscriberCount(), 0u);
    levelUp.Unsubscribe(early);
}

// A record saved again (after each level) is written in the storage the last save left: the
// field list, the state texts and the record text.
TEST_F(SteadyFrameAllocationTest, RecordsSavedAgainReuseTheirStorage) {
    LevelTally* tally = nullptr;
    LoadScene("s", [&](Scene& scene) {
        tally = &scene.CreateObject("tally").AddComponent<LevelTally>();
        tally->SetSerializationSettings(KelvoGames::Serialization::SerializationSettings("LevelTally", false));
    });
    Step();
    auto save = [&] {
        ++tally->startedLevels;
        ++tally->wonLevels;
        tally->secondsInLevels += 2.5f;
        ASSERT_TRUE(tally->Save(false));
    };
    save();
    EXPECT_EQ(counting_allocator::AllocationsDuring(save), 0);
    EXPECT_EQ(Prefs::GetString("LevelTally", ""),
              "_startedLevelCountOfAllTime!2;_wonLevelCountOfAllTime!2;_secondsInLevelsOfAllTime!5.0000000;");
}

// A routine started per event (a hit's window, waiting on the real clock) takes the frame one
// that ended before it left: once a round of them has come and gone, the same round again
// allocates nothing.
TEST_F(SteadyFrameAllocationTest, RoutinesStartedAgainReuseTheFramesOfEndedOnes) {
    RoutineHost* host = nullptr;
    LoadScene("s", [&](Scene& scene) { host = &scene.CreateObject("host").AddComponent<RoutineHost>(); });
    Step();
    int ended = 0;
    auto round = [&] {
        Ref<RoutineHost> self(host);
        for (int i = 0; i < 3; ++i)
            host->StartCoroutine([](Ref<RoutineHost> owner, int* ended, float seconds) -> Routine {
                co_await WaitForSecondsRealtime(seconds);
                co_await NextFrame{};
                if (owner) ++*ended;
            }(self, &ended, 0.05f * float(i + 1)));
        Step(30);  // all of them over
    };
    round();
    ASSERT_EQ(ended, 3);
    EXPECT_EQ(counting_allocator::AllocationsDuring(round), 0);
    EXPECT_EQ(ended, 6);
}

}  // namespace
