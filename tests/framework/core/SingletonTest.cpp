/*
 * Checks how the one instance of a manager type is found, cached, hidden, dropped and flagged at
 * quit, using small local component types in headless scenes. Instance() can be served by the base
 * creation hook or by a search of the scene; SilentManager skips that hook and EarlyReader runs
 * ahead of it, so both force the search. Each test builds its objects inside the LoadScene
 * callback, and the assertions after the call rely on creation hooks having run by then. The last
 * test applies the same rule of one instance to CoroutineProvider, which also outlives scene
 * loads.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "framework/core/CoroutineProvider.h"
#include "framework/core/Singleton.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;
using KelvoGames::CoroutineProvider;
using KelvoGames::Singleton;

namespace {

// Ends in a space because the test appends the bare type name to it.
constexpr const char* kDuplicateWarning = "There is more than one manager of this type in this scene : ";

class TestManager : public Singleton<TestManager> {
    ENGINE_COMPONENT(TestManager)
};

// Replaces the creation hook without calling the base, so only the lookup can find it.
class SilentManager : public Singleton<SilentManager> {
    ENGINE_COMPONENT(SilentManager)
    void Awake() override { awoke = true; }
    bool awoke = false;
};

// A type used by the quit test alone, so the flag raised there belongs to no manager that another
// test reads.
class QuitManager : public Singleton<QuitManager> {
    ENGINE_COMPONENT(QuitManager)
};

// Reads TestManager::Instance before any manager has run its creation hook.
class EarlyReader : public Behaviour {
    // The low order puts this hook ahead of the managers' own, so Instance() finds nothing cached
    // and has to search.
    ENGINE_COMPONENT(EarlyReader)
    int ExecutionOrder() const override { return -1000; }
    void Awake() override { seen = TestManager::Instance(); }
    TestManager* seen = nullptr;
};

TestManager& AddManager(const std::string& name) {
    return GameObject::Create(name).AddComponent<TestManager>();
}

using SingletonTest = testing_support::HeadlessFixture;

TEST_F(SingletonTest, DuplicatesWarnWithTheTypeNameOnTheFirstLookupOnly) {
    TestManager* first = nullptr;
    EarlyReader* reader = nullptr;
    LoadScene("s", [&](Scene&) {
        first = &AddManager("first");
        AddManager("second");
        reader = &GameObject::Create("reader").AddComponent<EarlyReader>();
    });
    EXPECT_EQ(reader->seen, first);
    EXPECT_TRUE(log().Contains(LogLevel::Warning, std::string(kDuplicateWarning) + "TestManager"));
    // One warning in total: the reader's search reports the pair, and the creation hooks of both
    // managers, which run after it, add none.
    EXPECT_EQ(log().Count(LogLevel::Warning), 1);
    EXPECT_EQ(TestManager::Instance(), first);
    EXPECT_EQ(log().Count(LogLevel::Warning), 1) << "a cached manager needs no lookup";
}

TEST_F(SingletonTest, ManagerThatSkipsTheBaseCreationHookIsFoundByLookup) {
    SilentManager* manager = nullptr;
    LoadScene("s", [&](Scene&) { manager = &GameObject::Create("m").AddComponent<SilentManager>(); });
    ASSERT_TRUE(manager->awoke);
    EXPECT_EQ(SilentManager::Instance(), manager);
    EXPECT_EQ(log().Count(LogLevel::Warning), 0);
}

TEST_F(SingletonTest, DestroyedManagerReadsAbsentAndTheNextSceneSuppliesTheReplacement) {
    TestManager* old = nullptr;
    SilentManager* oldSilent = nullptr;
    LoadScene("a", [&](Scene&) {
        old = &AddManager("m");
        oldSilent = &GameObject::Create("s").AddComponent<SilentManager>();
    });
    // These two reads matter for the second half: the SilentManager one fills its cache by lookup,
    // so scene "b" has an outdated entry to replace.
    ASSERT_EQ(TestManager::Instance(), old);
    ASSERT_EQ(SilentManager::Instance(), oldSilent);

    TestManager* fresh = nullptr;
    SilentManager* freshSilent = nullptr;
    LoadScene("b", [&](Scene&) {
        fresh = &AddManager("m");
        freshSilent = &GameObject::Create("s").AddComponent<SilentManager>();
    });
    EXPECT_EQ(TestManager::Instance(), fresh);
    EXPECT_EQ(SilentManager::Instance(), freshSilent) << "found by lookup once the cached one is gone";

    // The Step after Destroy lets the removal take effect before Instance() is read.
    Destroy(&fresh->gameObject());
    Step();
    EXPECT_EQ(TestManager::Instance(), nullptr) << "never created, and no message";
    EXPECT_EQ(log().Count(LogLevel::Warning), 0);
}

TEST_F(SingletonTest, SetActiveHidesTheWholeObjectAndKeepsTheCachedInstance) {
    TestManager* manager = nullptr;
    GameObject* child = nullptr;
    LoadScene("s", [&](Scene&) {
        manager = &AddManager("m");
        child = &GameObject::Create("child", manager->transform());
    });
    TestManager::SetActive(false);
    EXPECT_FALSE(manager->gameObject().activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_FALSE(manager->isActiveAndEnabled());
    // The ordinary search passes over the hidden object, so it could not supply the instance
    // checked next.
    EXPECT_EQ(FindObjectOfType<TestManager>(), nullptr);
    EXPECT_EQ(TestManager::Instance(), manager) << "the cache outlives the object being hidden";
    TestManager::SetActive(true);
    EXPECT_TRUE(child->activeInHierarchy());
}

TEST_F(SingletonTest, QuitHookSetsTheQuittingFlagOfItsTypeOnly) {
    LoadScene("s", [](Scene&) { GameObject::Create("m").AddComponent<QuitManager>(); });
    ASSERT_FALSE(QuitManager::IsQuitting());
    World::Get().SendApplicationQuit();
    EXPECT_TRUE(QuitManager::IsQuitting());
    EXPECT_FALSE(TestManager::IsQuitting());
}

// Counts frames on the provider it was started on.
Routine CountFrames(int& frames) {
    // The wait comes before the increment, so starting the routine counts nothing and each later
    // frame adds one.
    for (;;) {
        co_await NextFrame{};
        ++frames;
    }
}

TEST_F(SingletonTest, CoroutineProviderSurvivesLoadsAndASecondOneRemovesItsOwnObject) {
    CoroutineProvider* provider = nullptr;
    LoadScene("a", [&](Scene& scene) {
        // The provider starts under a parent so that the null parent checked below proves it was
        // moved.
        auto& managers = scene.CreateObject("Managers");
        provider =
            &GameObject::Create("CoroutineProvider", managers.transform()).AddComponent<CoroutineProvider>();
    });
    Ref<CoroutineProvider> first(provider);
    EXPECT_EQ(first->transform().parent(), nullptr) << "moved to the root";
    EXPECT_EQ(first->gameObject().scene(), &SceneManager::GetPersistentScene());
    int frames = 0;
    first->StartCoroutine(CountFrames(frames));
    Step(2);

    Ref<CoroutineProvider> second;
    LoadScene("b", [&](Scene& scene) {
        second = &scene.CreateObject("CoroutineProvider").AddComponent<CoroutineProvider>();
    });
    // Taken while the newcomer still exists; after the steps below, second can no longer be
    // dereferenced to reach its object.
    Ref<GameObject> secondObject(&second->gameObject());
    Step(3);
    EXPECT_FALSE(secondObject) << "the newcomer removes its own object";
    ASSERT_TRUE(first);
    EXPECT_EQ(CoroutineProvider::Instance(), first.Get());
    // Two frames before the load and three after it give 5.
    EXPECT_EQ(frames, 5) << "routines on the provider keep running across the load";
    EXPECT_EQ(FindObjectsOfType<CoroutineProvider>().size(), 1u);
}

}  // namespace
