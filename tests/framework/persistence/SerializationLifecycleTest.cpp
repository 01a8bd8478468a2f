/*
 * Checks when persisted components load and save, and when the matching events fire, using
 * Counter, which stores one integer and counts both events. With a SerializationEngineEventsCaller
 * present, loading happens while the scene is created but is announced only at the first Step;
 * later calls announce at once. SerializationCenter does the same for the scene's persisted
 * components together and keeps a single instance across loads. WaitForLoading holds a coroutine
 * until the given components, or the centre if none are given, have loaded.
 */
#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "framework/persistence/SerializableComponent.h"
#include "framework/persistence/SerializationCenter.h"
#include "framework/persistence/SerializationEngineEventsCaller.h"
#include "framework/persistence/WaitForLoading.h"
#include "tests/support/HeadlessFixture.h"

namespace KelvoGames::Serialization {
namespace {

using engine::GameObject;
using engine::Prefs;
using engine::Scene;

class Counter : public engine::Behaviour, public SerializableComponent {
    ENGINE_COMPONENT(Counter)
    int _count = 0;
    int loadEvents = 0;
    int saveEvents = 0;
    // Subscribing here is early enough for a load at creation, because its event is held back
    // until the start step.
    void Awake() override {
        LoadEvent().Subscribe([this] { ++loadEvents; });
        SaveEvent().Subscribe([this] { ++saveEvents; });
    }

protected:
    void DeclareFields(FieldList& fields) override { fields.Add("_count", _count); }
};

Counter& AddCounter(GameObject& go, const std::string& key, bool loadOnAwake = true) {
    auto& c = go.AddComponent<Counter>();
    // Must follow AddComponent directly, inside the scene callback, so that the key and the flag
    // are in place before any load at creation uses them.
    c.SetSerializationSettings(SerializationSettings(key, loadOnAwake));
    return c;
}

class SerializationLifecycleTest : public testing_support::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        Prefs::DeleteAll();
        // A centre survives scene loads, so one left alive would make a new centre the duplicate
        // and would satisfy the test that expects none.
        engine::SceneManager::UnloadAll();
    }
};

TEST_F(SerializationLifecycleTest, LoadAtCreationIsAnnouncedOnceAtStartAndLaterSavesAtOnce) {
    // A record lists a field as name, '!', value and ';', so this text sets _count to 4.
    Prefs::SetString("a", "_count!4;");
    Counter* a = nullptr;
    Counter* b = nullptr;
    LoadScene("s", [&](Scene& scene) {
        auto& go = scene.CreateObject("providers");
        go.AddComponent<SerializationEngineEventsCaller>();
        a = &AddCounter(go, "a");
        b = &AddCounter(go, "b", false);
    });
    EXPECT_TRUE(a->IsLoaded());
    EXPECT_EQ(a->_count, 4);
    EXPECT_FALSE(b->IsLoaded());
    // The value is already loaded here, but the event has not fired.
    EXPECT_EQ(a->loadEvents, 0);

    Step();
    EXPECT_EQ(a->loadEvents, 1);
    EXPECT_FALSE(b->IsLoaded());
    EXPECT_EQ(b->loadEvents, 0);

    a->_count = 5;
    ASSERT_TRUE(a->Save());
    EXPECT_EQ(a->saveEvents, 1);
    EXPECT_EQ(Prefs::GetString("a"), "_count!5;");
    // Further frames must not announce the same load or save again.
    Step(3);
    EXPECT_EQ(a->loadEvents, 1);
    EXPECT_EQ(a->saveEvents, 1);
    // Nothing was ever stored under "b", yet Load still reports success and fires its event.
    ASSERT_TRUE(b->Load());
    EXPECT_EQ(b->loadEvents, 1);
}

TEST_F(SerializationLifecycleTest, WithoutTheCallerNothingLoadsAtCreation) {
    Prefs::SetString("a", "_count!4;");
    Counter* a = nullptr;
    LoadScene("s", [&](Scene& scene) { a = &AddCounter(scene.CreateObject("p"), "a"); });
    Step();
    EXPECT_FALSE(a->IsLoaded());
    EXPECT_EQ(a->_count, 0);
}

TEST_F(SerializationLifecycleTest, CentreSavesAndLoadsEveryPersistedComponentIncludingInactiveOnes) {
    Counter* a = nullptr;
    Counter* b = nullptr;
    SerializationCenter* center = nullptr;
    LoadScene("s", [&](Scene& scene) {
        center = &scene.CreateObject("center").AddComponent<SerializationCenter>();
        a = &AddCounter(scene.CreateObject("a"), "a", false);
        auto& hidden = scene.CreateObject("hidden");
        b = &AddCounter(hidden, "b", false);
        // Hidden while the scene is still being built; the centre must count it all the same,
        // hence the 2 below.
        hidden.SetActive(false);
    });
    int loadAll = 0, saveAll = 0;
    center->LoadAllEvent.Subscribe([&] { ++loadAll; });
    center->SaveAllEvent.Subscribe([&] { ++saveAll; });
    EXPECT_EQ(center->GetAllSerializableComponents().size(), 2u);

    a->_count = 1;
    b->_count = 2;
    center->SaveAll(false);
    EXPECT_TRUE(center->IsSavedAll());
    EXPECT_EQ(saveAll, 0);  // announced at the centre's start step
    EXPECT_EQ(Prefs::GetString("a"), "_count!1;");
    EXPECT_EQ(Prefs::GetString("b"), "_count!2;");

    Step();
    EXPECT_EQ(saveAll, 1);
    // Zeroed so that the 1 and 2 checked below can come only from the stored texts.
    a->_count = b->_count = 0;
    center->LoadAll();
    EXPECT_EQ(loadAll, 1);
    EXPECT_TRUE(center->IsLoadedAll());
    EXPECT_EQ(a->_count, 1);
    EXPECT_EQ(b->_count, 2);
}

TEST_F(SerializationLifecycleTest, SecondCentreInANewSceneRemovesItselfAndTheFirstKeepsItsState) {
    SerializationCenter* first = nullptr;
    LoadScene("one", [&](Scene& scene) {
        first = &scene.CreateObject("center").AddComponent<SerializationCenter>();
    });
    // Lets the centre's start step pass, after which SaveAll announces immediately instead of
    // holding its event.
    Step();
    int saves = 0;
    first->SaveAllEvent.Subscribe([&] { ++saves; });
    first->SaveAll();

    engine::Ref<SerializationCenter> second;
    LoadScene("two", [&](Scene& scene) {
        second = &scene.CreateObject("center").AddComponent<SerializationCenter>();
    });
    Step();
    EXPECT_FALSE(second);
    ASSERT_EQ(SerializationCenter::Instance(), first);
    EXPECT_TRUE(first->IsSavedAll());
    first->SaveAll();
    // One save before the second scene and one after it: the subscription on the first centre
    // outlived the load.
    EXPECT_EQ(saves, 2);
}

TEST_F(SerializationLifecycleTest, TwoCentresBuiltWithOneSceneKeepOne) {
    LoadScene("s", [&](Scene& scene) {
        scene.CreateObject("c1").AddComponent<SerializationCenter>();
        // Here both centres exist before either creation hook runs, unlike the previous test,
        // where the first was long settled.
        scene.CreateObject("c2").AddComponent<SerializationCenter>();
    });
    Step();
    EXPECT_EQ(engine::FindObjectsOfType<SerializationCenter>().size(), 1u);
}

TEST_F(SerializationLifecycleTest, WaitForLoadingHoldsUntilEveryGivenComponentLoaded) {
    Counter* a = nullptr;
    Counter* b = nullptr;
    LoadScene("s", [&](Scene& scene) {
        auto& go = scene.CreateObject("p");
        a = &AddCounter(go, "a", false);
        b = &AddCounter(go, "b", false);
    });
    bool resumed = false;
    std::vector<ISerializableComponent*> both{a, b};
    // The coroutine reaches its captures through this closure object, so the closure has to stay a
    // named local that outlives the routine. Starting it from a temporary lambda would leave the
    // captures dangling after the first suspension.
    auto routine = [&]() -> engine::Routine {
        co_await WaitForLoading(both);
        resumed = true;
    };
    a->StartCoroutine(routine());
    Step(2);
    EXPECT_FALSE(resumed);
    a->Load();
    // With one of the two loaded, the wait must still hold.
    Step(2);
    EXPECT_FALSE(resumed);
    b->Load();
    Step();
    EXPECT_TRUE(resumed);
}

TEST_F(SerializationLifecycleTest, WaitForLoadingWithoutComponentsFollowsTheCentre) {
    LoadScene("empty", [](Scene&) {});
    try {
        // The error comes from the constructor, before anything waits.
        WaitForLoading wait;
        FAIL() << "no error";
    } catch (const engine::MissingComponentException& e) {
        EXPECT_STREQ(e.what(), "Serialization Center Was Not Found");
    }
    SerializationCenter* center = nullptr;
    LoadScene("s",
              [&](Scene& scene) { center = &scene.CreateObject("c").AddComponent<SerializationCenter>(); });
    WaitForLoading wait;
    EXPECT_TRUE(wait.keepWaiting());
    // The scene has no persisted component, and loading none still counts as loaded. keepWaiting()
    // is asked directly, so no Step is needed.
    center->LoadAll();
    EXPECT_FALSE(wait.keepWaiting());
}

}  // namespace
}  // namespace KelvoGames::Serialization
