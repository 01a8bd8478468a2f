/*
 * Checks a manager that keeps named pools of copies made from a template, hands them out, takes
 * them back and deletes whole pools. The fixture loads a scene with a template and a manager. A
 * recorder on the template's child writes each spawn and release into a shared list, so tests can
 * check the order of the hooks and whether the copy was active at that moment. Other tests look
 * straight at a pool's free and busy copies and at where the copies sit in the hierarchy. Deleted
 * pools are checked after a further step, once their objects are gone.
 */
#include "framework/pooling/PoolManager.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "tests/support/HeadlessFixture.h"

namespace KelvoGames::Pooling {
namespace {

using engine::GameObject;
using engine::Scene;

// Global because the hooks run on copies made by the manager. The fixture must clear it before
// each test.
std::vector<std::string> g_calls;

// Sits on a child object and reads activeInHierarchy, so it sees the state of the whole copy and
// not just its own flag.
class Recorder : public engine::Behaviour, public IPoolable {
    ENGINE_COMPONENT(Recorder)
    void OnSpawnFromPool() override {
        g_calls.push_back("spawn " + sceneObject().GetName() +
                          (sceneObject().activeInHierarchy() ? " active" : " inactive"));
    }
    void OnReleaseToPool() override {
        g_calls.push_back("release " + sceneObject().GetName() +
                          (sceneObject().activeInHierarchy() ? " active" : " inactive"));
    }
};

// A copy whose release hook deletes the pool it is being returned to.
class PoolDeleter : public engine::Behaviour, public IPoolable {
    ENGINE_COMPONENT(PoolDeleter)
public:
    // Static, so that copies the manager makes later see the same values. They outlive the scene,
    // so a test that sets manager must set it back to null, which turns the hook off.
    static inline PoolManager* manager = nullptr;
    static inline std::string poolName;
    void OnReleaseToPool() override {
        if (manager) manager->DeletePool(poolName);
    }
};

class PoolManagerTest : public testing_support::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        g_calls.clear();
        LoadScene("pool", [this](Scene& scene) {
            auto& t = scene.CreateTemplate("Bullet");
            // This is the component on the template itself, the source for copies, and never one
            // of the copies handed out.
            bullet = &t.AddComponent<PoolObject>();
            // The recorder is one level below the PoolObject, so the hooks have to be found in
            // children too.
            GameObject::Create("trail", t.transform()).AddComponent<Recorder>();
            manager = &scene.CreateObject("pools").AddComponent<PoolManager>();
        });
    }
    std::string Name(PoolObject* p) { return p ? p->gameObject().GetName() : "<none>"; }
    PoolObject* bullet = nullptr;
    PoolManager* manager = nullptr;
};

TEST_F(PoolManagerTest, HandsOutPremadeCopiesLastFirstThenGrowsAtTheSceneRoot) {
    EXPECT_FALSE(manager->PoolExists("A"));
    manager->CreatePool("A", bullet, 3);
    ASSERT_TRUE(manager->PoolExists("A"));
    const GameObject& container = *manager->FindPool("A")->parentPool;
    EXPECT_EQ(container.GetName(), "A");
    EXPECT_EQ(container.parent(), &manager->gameObject());
    ASSERT_EQ(container.children().size(), 3u);
    // Copies waiting in the pool are inactive.
    EXPECT_FALSE(container.children()[0]->activeSelf());

    std::vector<std::string> names;
    // Four requests to a pool of three. The premade copies come off the end as 2, 1 and 0, and the
    // fourth request makes a new copy, which gets the next number, 3.
    for (int i = 0; i < 4; ++i) names.push_back(Name(manager->GetInstance("A")));
    EXPECT_EQ(names, (std::vector<std::string>{"Bullet(Clone)2", "Bullet(Clone)1", "Bullet(Clone)0",
                                               "Bullet(Clone)3"}));
    // Newly handed out copies go to the back of busyInstances, so this is the fourth one. Unlike
    // premade copies it has no parent.
    PoolObject* grown = manager->FindPool("A")->busyInstances.back().Get();
    EXPECT_EQ(grown->transform().parent(), nullptr);
    EXPECT_TRUE(grown->gameObject().activeInHierarchy());
    // The copy is already active when its spawn hook runs.
    EXPECT_EQ(g_calls.back(), "spawn trail active");
}

TEST_F(PoolManagerTest, LimitedPoolRecyclesItsOldestCopyReleasingBeforeSpawning) {
    // One premade copy and a limit of two. The first request takes the premade copy, the second
    // makes another, and the third has to take back the copy that has been in use longest.
    manager->CreatePool("L", bullet, 1, 2, true);
    PoolObject* first = manager->GetInstance("L");
    PoolObject* second = manager->GetInstance("L");
    EXPECT_NE(first, second);
    g_calls.clear();
    PoolObject* third = manager->GetInstance("L");
    EXPECT_EQ(third, first);
    // A recycled copy goes through a full release, during which it is inactive, before it is
    // spawned again. Its components can rely on the release hook to reset them.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"release trail inactive", "spawn trail active"}));
    EXPECT_EQ(manager->FindPool("L")->busyInstances.size(), 2u);
}

TEST_F(PoolManagerTest, LimitedPoolDeletedByTheRecycledCopysReleaseHookHandsOutNothing) {
    PoolObject* mine = nullptr;
    LoadScene("deleter", [&](Scene& scene) {
        auto& t = scene.CreateTemplate("Mine");
        mine = &t.AddComponent<PoolObject>();
        t.AddComponent<PoolDeleter>();
        // Points the fixture's manager at the one in the new scene. The rest of the test uses that
        // one.
        manager = &scene.CreateObject("pools").AddComponent<PoolManager>();
    });
    PoolDeleter::manager = manager;
    PoolDeleter::poolName = "M";
    // No premade copies and a limit of one, so the first request makes the only copy and the
    // second must recycle it. That runs the release hook, which deletes pool "M" in the middle of
    // the request.
    manager->CreatePool("M", mine, 0, 1, true);
    ASSERT_NE(manager->GetInstance("M"), nullptr);
    // After the hook returns, the manager must notice that the pool is gone and must not go on
    // using it.
    EXPECT_EQ(manager->GetInstance("M"), nullptr);
    PoolDeleter::manager = nullptr;
    EXPECT_FALSE(manager->PoolExists("M"));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error,
                               "POOL: pool 'M' was deleted while recycling a copy; can't return any object"));
    Step();
}

TEST_F(PoolManagerTest, FreeingTwiceReleasesOnceAndPoolablesFindTheirPoolObjectAbove) {
    manager->CreatePool("A", bullet, 1);
    PoolObject* copy = manager->GetInstance("A");
    g_calls.clear();
    Recorder& trail = *copy->GetComponentInChildren<Recorder>();
    // Freed through a component on the child. The manager walks up the hierarchy to find the
    // PoolObject.
    manager->FreeInstance("A", trail);
    // The copy is already back in the pool, so the second call must not run the release hook again
    // or add the copy twice.
    manager->FreeInstance("A", *copy);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"release trail inactive"}));
    EXPECT_FALSE(copy->gameObject().activeSelf());
    EXPECT_EQ(copy->transform().parent(), &manager->FindPool("A")->parentPool->transform());
    EXPECT_EQ(manager->GetInstance("A"), copy);

    // Has no PoolObject on itself or above it, so there is nothing to return.
    auto& stray = GameObject::Create("stray").AddComponent<Recorder>();
    manager->FreeInstance("A", stray);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error,
                               "There is no PoolObject component in parent hierarchy of stray!"));
}

TEST_F(PoolManagerTest, UnknownPoolsAndDuplicateNamesAreLoggedWithoutEffect) {
    EXPECT_EQ(manager->GetInstance("nope"), nullptr);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error,
                               "There is no pool with name:  nope ! can't return any object"));
    manager->CreatePool("A", bullet, 1);
    PoolObject* copy = manager->GetInstance("A");
    manager->FreeInstance("B", *copy);
    EXPECT_TRUE(
        log().Contains(engine::LogLevel::Error,
                       "There is no pool defined with name: B ! can't free this object: Bullet(Clone)0"));
    // A failed free leaves the copy in use and active.
    EXPECT_TRUE(copy->gameObject().activeSelf());
    manager->CreatePool("A", bullet, 5);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "A pool already exists with name: A"));
    // The second CreatePool asked for five copies, but the existing pool keeps its single one.
    // That copy is in use and still counts here, because a premade copy stays under the container
    // while handed out.
    EXPECT_EQ(manager->FindPool("A")->parentPool->children().size(), 1u);
    // These calls on unknown names only have to return normally.
    manager->FreeBusyInstancesInPool("nope");
    manager->DeletePool("nope");
}

TEST_F(PoolManagerTest, PoolWithoutTemplateIsRegisteredEmptyAndHandsOutNothing) {
    // The count of three has no effect without a template. The pool's name is taken all the same,
    // with a warning now and an error on each request checked here.
    manager->CreatePool("empty", nullptr, 3);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "There is no template for the pool: empty"));
    EXPECT_TRUE(manager->PoolExists("empty"));
    EXPECT_EQ(manager->GetInstance("empty"), nullptr);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "POOL: pool 'empty' has no template"));
}

TEST_F(PoolManagerTest, FreeingAllBusyCopiesReturnsThemOldestFirst) {
    // With no premade copies, each request below makes a new one.
    manager->CreatePool("A", bullet, 0);
    manager->CreatePool("B", bullet, 0);
    PoolObject* a0 = manager->GetInstance("A");
    PoolObject* a1 = manager->GetInstance("A");
    manager->GetInstance("B");
    manager->FreeAllPoolsBusyInstances();
    EXPECT_TRUE(manager->FindPool("A")->busyInstances.empty());
    EXPECT_TRUE(manager->FindPool("B")->busyInstances.empty());
    // a0 was freed first, so a1 is on top of the stack.
    EXPECT_EQ(manager->GetInstance("A"), a1);
    EXPECT_EQ(manager->GetInstance("A"), a0);
}

TEST_F(PoolManagerTest, DeletingPoolsDestroysTheContainerButNotCopiesInUseAtTheRoot) {
    manager->CreatePool("A", bullet, 2);
    // A Ref turns false once its object is destroyed, so these can be tested after the deletion,
    // when a plain pointer would dangle.
    engine::Ref<PoolObject> fromContainer = manager->GetInstance("A");
    // Uses up the second premade copy, so the next request has to make one at the scene root.
    manager->GetInstance("A");
    engine::Ref<PoolObject> atRoot = manager->GetInstance("A");
    engine::Ref<GameObject> container = manager->FindPool("A")->parentPool;
    manager->CreatePool("B", bullet, 1);
    manager->DeleteAllPools();
    EXPECT_FALSE(manager->PoolExists("A"));
    EXPECT_FALSE(manager->PoolExists("B"));
    // The container and the copies below it are gone after this step.
    Step();
    EXPECT_FALSE(container);
    EXPECT_FALSE(fromContainer);
    // The third copy is not a child of the container, so it survives although its pool is deleted.
    ASSERT_TRUE(atRoot);
    EXPECT_EQ(atRoot->gameObject().GetName(), "Bullet(Clone)2");
    // The name is free again after the deletion.
    manager->CreatePool("A", bullet, 1);
    EXPECT_TRUE(manager->PoolExists("A"));
}

TEST_F(PoolManagerTest, CopiesDestroyedElsewhereAreNeverHandedOut) {
    manager->CreatePool("A", bullet, 2);
    // The last free copy, number 1, would be handed out next. With it destroyed, the pool has to
    // pass over the dead entry and give number 0.
    engine::DestroyImmediate(&manager->FindPool("A")->freeInstances.back()->gameObject());
    PoolObject* copy = manager->GetInstance("A");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->gameObject().GetName(), "Bullet(Clone)0");
}

TEST_F(PoolManagerTest, SetUpListMakesPoolsNamedAfterTheirTemplates) {
    LoadScene("setup", [&](Scene& scene) {
        auto& t = scene.CreateTemplate("Coin");
        manager = &scene.CreateObject("pools").AddComponent<PoolManager>();
        // The entries are filled in while the scene is being built, and the pools exist by the
        // time LoadScene returns. A pool takes the name of its template, here "Coin", and the
        // label appears only in the warning for an entry without one.
        manager->_poolingObjects = {{"label ignored", 2, &t.AddComponent<PoolObject>()},
                                    {"broken", 1, nullptr}};
    });
    EXPECT_TRUE(manager->PoolExists("Coin"));
    EXPECT_FALSE(manager->PoolExists("label ignored"));
    EXPECT_EQ(manager->FindPool("Coin")->freeInstances.size(), 2u);
    EXPECT_FALSE(manager->FindPool("Coin")->isLimited);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "POOL: set-up entry 'broken' has no template"));
}

}  // namespace
}  // namespace KelvoGames::Pooling
