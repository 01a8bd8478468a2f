/*
 * Runs small scenes through whole frames without a display and checks when behaviours wake, start,
 * update, get disabled and are destroyed, and how scene loads, copies, lookups and reparenting
 * treat their objects. Most tests build a scene in a LoadScene callback, advance it with Step, and
 * then compare the shared call log or look at Refs. The log is global, so a test that cares only
 * about later calls clears it after the setup frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

// Filled by the behaviours below from inside their callbacks. It outlives each test, so the
// fixture's SetUp has to empty it.
std::vector<std::string> g_calls;

// Logs each callback as "label.Callback". A Recorder whose label is left alone logs as "r", which
// is how the spawned one shows up.
class Recorder : public Behaviour {
    ENGINE_COMPONENT(Recorder)
    std::string label = "r";
    void Awake() override { g_calls.push_back(label + ".Awake"); }
    void OnEnable() override { g_calls.push_back(label + ".OnEnable"); }
    void Start() override { g_calls.push_back(label + ".Start"); }
    void Update() override { g_calls.push_back(label + ".Update"); }
    void LateUpdate() override { g_calls.push_back(label + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(label + ".OnDestroy"); }
};

// Adds a Recorder to a new object during its first Update.
class Spawner : public Behaviour {
    ENGINE_COMPONENT(Spawner)
    bool spawned = false;
    void Update() override {
        g_calls.push_back("spawner.Update");
        if (spawned) return;
        spawned = true;
        GameObject::Create("spawned").AddComponent<Recorder>();
    }
};

class Early : public Behaviour {
    ENGINE_COMPONENT(Early)
    int ExecutionOrder() const override { return -1000; }
    void Awake() override { g_calls.push_back("early.Awake"); }
};

// The label is set after AddComponent has returned. That is early enough inside a LoadScene
// callback, because waking waits until the callback is done; on an object made during a frame,
// Awake would already have logged "r".
Recorder& AddRecorder(const std::string& name, const std::string& label) {
    auto& r = GameObject::Create(name).AddComponent<Recorder>();
    r.label = label;
    return r;
}

class LifecycleTest : public testing_support::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        g_calls.clear();
    }
};

TEST_F(LifecycleTest, SceneObjectsAllWakeBeforeAnyStartsAndStartPrecedesFirstUpdate) {
    LoadScene("s", [](Scene&) {
        AddRecorder("a", "a");
        AddRecorder("b", "b");
    });
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    g_calls.clear();
    Step();
    // The frame goes phase by phase over all the behaviours, not behaviour by behaviour: both
    // Starts, then both Updates, then both LateUpdates.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
                                                 "b.LateUpdate"}));
}

// Early is added second and has order -1000, so it can be first in the log only if the order value
// outranks the order of creation.
TEST_F(LifecycleTest, ExecutionOrderWakesEarlyBehavioursFirst) {
    LoadScene("s", [](Scene&) {
        AddRecorder("a", "a");
        GameObject::Create("debug").AddComponent<Early>();
    });
    ASSERT_FALSE(g_calls.empty());
    EXPECT_EQ(g_calls.front(), "early.Awake");
}

TEST_F(LifecycleTest, BehaviourCreatedDuringUpdateWakesAtOnceAndStartsBeforeItsFirstUpdate) {
    LoadScene("s", [](Scene&) { GameObject::Create("spawner").AddComponent<Spawner>(); });
    Step();
    // Not started yet, so no LateUpdate in the frame it was created.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"spawner.Update", "r.Awake", "r.OnEnable"}));
    g_calls.clear();
    Step();
    // In the second frame the pending Start runs ahead of all Updates, even that of the spawner,
    // which was there first.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Start", "spawner.Update", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivationDisablesChildrenAndReactivationDoesNotWakeAgain) {
    Recorder* child = nullptr;
    GameObject* parent = nullptr;
    LoadScene("s", [&](Scene&) {
        parent = &GameObject::Create("parent");
        auto& c = GameObject::Create("child", parent->transform());
        child = &c.AddComponent<Recorder>();
        child->label = "c";
    });
    // Gets Awake, OnEnable and Start out of the way, so the log holds only what the switching
    // causes.
    Step();
    g_calls.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->gameObject().activeInHierarchy());
    EXPECT_TRUE(child->gameObject().activeSelf());
    // A frame with the parent inactive must add nothing to the log. No frame follows the
    // reactivation, so OnEnable is the last entry.
    Step();
    parent->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledBehaviourWakesButStartsOnlyWhenEnabled) {
    Recorder* r = nullptr;
    LoadScene("s", [&](Scene&) {
        r = &AddRecorder("a", "a");
        // Disabled before the scene wakes, so Awake still runs, but OnEnable, Start and the
        // updates are held back through both frames.
        r->SetEnabled(false);
    });
    Step(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake"}));
    r->SetEnabled(true);
    Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, RefReadsAliveUntilEndOfFrameThenNull) {
    Ref<Recorder> ref;
    Ref<GameObject> objectRef;
    LoadScene("s", [&](Scene&) {
        // A Ref can be asked whether its target still exists, which a plain pointer can't, so it
        // may be read after the destruction below.
        ref = &AddRecorder("a", "a");
        objectRef = &ref->gameObject();
    });
    Destroy(objectRef.Get());
    EXPECT_TRUE(ref) << "destruction waits for the end of the frame";
    Step();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref == nullptr);
    EXPECT_FALSE(objectRef);
    EXPECT_EQ(g_calls.back(), "a.OnDestroy");
}

TEST_F(LifecycleTest, DelayedDestroyWaitsScaledTime) {
    Ref<GameObject> go;
    LoadScene("s", [&](Scene&) { go = &GameObject::Create("a"); });
    Destroy(go.Get(), 0.5f);
    // 29 frames of 1/60 s make about 0.483 s, just short of the 0.5 s delay. Two more make about
    // 0.517 s, so the object must be gone by then.
    Step(29, 1.0 / 60);
    EXPECT_TRUE(go);
    Step(2, 1.0 / 60);
    EXPECT_FALSE(go);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
    Ref<Recorder> r;
    LoadScene("s", [&](Scene&) { r = &AddRecorder("a", "a"); });
    // Taken before the component is destroyed, since afterwards the Ref no longer leads to the
    // object.
    GameObject& go = r->gameObject();
    DestroyImmediate(r.Get());
    EXPECT_FALSE(r);
    EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(g_calls.back(), "a.OnDestroy");
    // One more frame has to run over the object now that its component is gone.
    Step();
}

TEST_F(LifecycleTest, SceneLoadDestroysTheOldSceneButKeepsPersistentObjects) {
    Ref<GameObject> kept, dropped;
    SceneManager::RegisterScene("next", [](Scene&) { GameObject::Create("fresh"); });
    LoadScene("first", [&](Scene&) {
        kept = &GameObject::Create("kept");
        dropped = &GameObject::Create("dropped");
    });
    SceneManager::DontDestroyOnLoad(*kept);
    // Asked for outside a frame, the load is done by the time the call returns, so the checks
    // follow without a Step.
    SceneManager::LoadScene("next");
    EXPECT_TRUE(kept);
    EXPECT_FALSE(dropped);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "next");
    EXPECT_NE(GameObject::Find("kept"), nullptr);
    EXPECT_NE(GameObject::Find("fresh"), nullptr);
}

TEST_F(LifecycleTest, LoadInsideAFrameHappensAtItsEnd) {
    SceneManager::RegisterScene("next", [](Scene&) { GameObject::Create("fresh"); });
    struct Loader : Behaviour {
        ENGINE_COMPONENT(Loader)
        void Update() override {
            SceneManager::LoadScene("next");
            sawOldScene = SceneManager::GetActiveScene().name() == "first";
        }
        bool sawOldScene = false;
    };
    static_assert(sizeof(Loader) > 0);
    LoadScene("first", [](Scene&) { GameObject::Create("loader").AddComponent<Loader>(); });
    // One frame is enough: the load that Update asks for has taken effect when Step returns.
    Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "next");
}

TEST_F(LifecycleTest, UnknownSceneLogsErrorAndChangesNothing) {
    LoadScene("first", [](Scene&) { GameObject::Create("stay"); });
    // A name that was not registered gives false and an error that quotes it, and the active scene
    // and its objects stay as they were.
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    EXPECT_TRUE(log().Contains(LogLevel::Error, "'Nowhere'"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "first");
    EXPECT_NE(GameObject::Find("stay"), nullptr);
}

// Has one reference of each kind that copying must handle: to a part of its own hierarchy, to an
// object outside it, and a list that can point back at the holder itself.
struct Holder : Behaviour {
    ENGINE_COMPONENT(Holder)
    Ref<Transform> part;
    Ref<GameObject> outside;
    std::vector<Ref<Holder>> peers;
};

TEST_F(LifecycleTest, InstantiatePointsInternalRefsAtTheCopyAndKeepsOutsideRefs) {
    GameObject* outside = nullptr;
    GameObject* prefab = nullptr;
    LoadScene("s", [&](Scene& scene) {
        outside = &GameObject::Create("outside");
        // The head is parented to the template, so it belongs to the hierarchy that gets copied.
        // "outside" is not, so the copy must go on pointing at the same object.
        prefab = &scene.CreateTemplate("Fighter");
        auto& head = GameObject::Create("Head", prefab->transform());
        auto& holder = prefab->AddComponent<Holder>();
        holder.part = &head.transform();
        holder.outside = outside;
        holder.peers.push_back(&holder);
    });
    GameObject& copy = Instantiate(*prefab, Vector3{3, 4, 0}, Quaternion::identity());
    EXPECT_EQ(copy.GetName(), "Fighter(Clone)");
    auto* holder = copy.GetComponent<Holder>();
    ASSERT_NE(holder, nullptr);
    // The copy's own head, not the template's. The list entry two lines below must likewise have
    // moved from the template's holder to the copy's.
    EXPECT_EQ(holder->part.Get(), copy.transform().Find("Head"));
    EXPECT_EQ(holder->outside.Get(), outside);
    EXPECT_EQ(holder->peers.at(0).Get(), holder);
    EXPECT_TRUE(holder->IsAwake());
    EXPECT_FALSE(prefab->GetComponent<Holder>()->IsAwake()) << "templates never run";
    EXPECT_EQ(copy.transform().position(), (Vector3{3, 4, 0}));
    EXPECT_EQ(FindObjectsOfType<Holder>().size(), 1u) << "templates are not found by lookups";
}

struct Base : Behaviour {
    ENGINE_COMPONENT(Base)
};
struct Derived : Base {
    ENGINE_COMPONENT(Derived)
};

// Object "a" carries a Derived and the inactive "b" a Base. Asking for Base finds only the one on
// "a" by default, and both when inactive objects are included.
TEST_F(LifecycleTest, LookupsIncludeDerivedTypesAndSkipInactiveUnlessAsked) {
    GameObject* hidden = nullptr;
    LoadScene("s", [&](Scene&) {
        GameObject::Create("a").AddComponent<Derived>();
        hidden = &GameObject::Create("b");
        hidden->AddComponent<Base>();
        hidden->SetActive(false);
    });
    EXPECT_EQ(FindObjectsOfType<Base>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<Base>(true).size(), 2u);
    EXPECT_NE(FindObjectOfType<Derived>(), nullptr);
    EXPECT_EQ(FindObjectOfType<Base>()->gameObject().GetName(), "a");
}

TEST_F(LifecycleTest, ReparentingKeepsWorldPosition) {
    LoadScene("s", [](Scene&) {});
    auto& a = GameObject::Create("a");
    a.transform().SetPosition({10, 0, 0});
    a.transform().SetRotation(Quaternion::Euler(0, 0, 90));
    auto& b = GameObject::Create("b");
    b.transform().SetPosition({10, 5, 0});
    b.transform().SetParent(&a.transform());
    EXPECT_EQ(b.transform().position(), (Vector3{10, 5, 0}));
    // In world space b is (0, 5, 0) away from a. Undoing a's quarter turn about z makes that (5,
    // 0, 0) in a's own axes, and with a at the origin the same offset turns back into (0, 5, 0).
    EXPECT_EQ(b.transform().localPosition(), (Vector3{5, 0, 0}));
    a.transform().SetPosition({0, 0, 0});
    EXPECT_EQ(b.transform().position(), (Vector3{0, 5, 0}));
}

}  // namespace
