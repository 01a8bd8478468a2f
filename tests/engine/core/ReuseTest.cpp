/*
 * Exercises the keeping and handing out again of template copies through Reuse and KeepCopies. The
 * fixture builds one template, a Life with a child particle system, and the tests take copies,
 * destroy them and take again. Life logs its hooks to g_calls, showing what a hand-out runs, while
 * its label, which Reuse leaves as the last user set it, tells a returned copy from one newly
 * made. Instance ids and live counts are compared as well, since a returned copy must look new to
 * whoever remembers the old one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

// Shared by all Life instances, so it holds their calls in one sequence. Building the template
// adds nothing to it; tests that compare the whole list clear it first.
std::vector<std::string> g_calls;

// Records its hooks; `label` stands for a field the copy's last user changed.
class Life : public Behaviour {
    ENGINE_COMPONENT(Life)
    std::string label = "authored";
    void Awake() override { g_calls.push_back("Awake"); }
    void OnEnable() override { g_calls.push_back("OnEnable"); }
    void Start() override { g_calls.push_back("Start"); }
    void OnDestroy() override { g_calls.push_back("OnDestroy"); }
    void ReserveStorage() override { g_calls.push_back("ReserveStorage"); }
    // A copy must end up with its own child here, not the template's.
    Ref<ParticleSystem> sparks;  // the child's, in the template
};

// The instance ids of a copy's parts, in the order they were made.
std::vector<int64_t> IdsOf(GameObject& root) {
    std::vector<int64_t> ids;
    root.VisitTree([&ids](GameObject& g) {
        ids.push_back(g.GetInstanceID());
        for (auto& c : g.components()) ids.push_back(c->GetInstanceID());
    });
    // The tree walk need not follow creation order. Sorted, front() is the lowest id and back()
    // the highest, which the tests use as the ends of a copy's range.
    std::sort(ids.begin(), ids.end());
    return ids;
}

class ReuseTest : public testing_support::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        g_calls.clear();
        LoadScene("s", [this](Scene& scene) {
            effect = &scene.CreateTemplate("Effect");
            effect->AddComponent<Life>();
            auto& spark = GameObject::Create("Spark", effect->transform());
            spark.transform().SetLocalPosition({0, 1, 0});
            auto& particles = spark.AddComponent<ParticleSystem>();
            // No loop, no steady rate and one burst of 5 at time 0 that lives for 10 s: after the
            // first step the count is exactly 5 and stays there for the length of a test.
            particles.looping = false;
            particles.rateOverTime = 0;
            particles.bursts = {{0, 5}};
            particles.startLifetime = FloatRange(10);
            effect->GetComponent<Life>()->sparks = &particles;
        });
    }

    // Belongs to the loaded scene, so loading another scene means setting it again.
    GameObject* effect = nullptr;
};

TEST_F(ReuseTest, ADestroyedCopyComesBackAsAFreshOneWithTheIdsANewCopyWouldTake) {
    GameObject& first = Reuse(*effect, {1, 2, 0}, Quaternion::identity());
    const std::vector<int64_t> firstIds = IdsOf(first);
    Ref<GameObject> old(&first);
    // Three changes with two outcomes: the scale and the child's position must be put back on
    // reuse, but the label is a plain field of the component and stays.
    first.GetComponent<Life>()->label = "changed";
    first.transform().SetLocalScale(Vector3::one() * 3);
    first.transform().GetChild(0).SetLocalPosition({5, 5, 0});
    Step();
    Destroy(&first);
    // Destroy takes effect within the next frame, so the checks come after this step.
    Step();
    EXPECT_FALSE(old) << "a kept copy reads as destroyed";
    EXPECT_EQ(g_calls.back(), "OnDestroy");
    EXPECT_EQ(FindObjectsOfType<Life>(true).size(), 0u) << "a kept copy is in no scene";

    g_calls.clear();
    GameObject& again = Reuse(*effect, {4, 0, 0}, Quaternion::identity());
    EXPECT_EQ(again.GetComponent<Life>()->label, "changed") << "the same copy, taken back";
    EXPECT_FALSE(old) << "Refs to its last life stay null";
    EXPECT_EQ(again.GetName(), "Effect(Clone)");
    EXPECT_EQ(again.transform().position(), (Vector3{4, 0, 0}));
    EXPECT_EQ(again.transform().localScale(), Vector3::one());
    EXPECT_EQ(again.transform().GetChild(0).localPosition(), (Vector3{0, 1, 0}));
    // Start waits for the next frame, as for any new object, so it is missing here and comes last
    // after the step.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Awake", "OnEnable"}));
    Step();
    EXPECT_EQ(g_calls.back(), "Start");

    const std::vector<int64_t> ids = IdsOf(again);
    ASSERT_EQ(ids.size(), firstIds.size());
    EXPECT_GT(ids.front(), firstIds.back());
    // The ids must be spaced as in the first life: had that taken 10, 11, 12 and this one begun at
    // 20, the rest must be 21 and 22.
    for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i] - ids.front(), firstIds[i] - firstIds.front());
    // The next new object takes the id after the renewed copy's, as after a new copy.
    GameObject& fresh = Instantiate(*effect);
    EXPECT_EQ(IdsOf(fresh).front(), ids.back() + 1);
}

TEST_F(ReuseTest, CopiesMadeAheadTakeNoIdsAndComeBackAsNewCopiesWithTheirStorage) {
    // The highest id so far plus one, which the next live object must get if the kept copies take
    // none.
    const int64_t next = IdsOf(GameObject::Create("before")).back() + 1;
    KeepCopies(*effect, 2);
    // The number is a total to have ready, not an addition: two exist already, so this call makes
    // one more.
    KeepCopies(*effect, 3);
    EXPECT_EQ(g_calls, std::vector<std::string>(3, "ReserveStorage")) << "three made, no other hook run";
    EXPECT_EQ(FindObjectsOfType<Life>(true).size(), 0u) << "kept copies are in no scene";
    const std::vector<int64_t> after = IdsOf(GameObject::Create("after"));
    EXPECT_EQ(after.front(), next) << "the copies took no id of the live sequence";

    g_calls.clear();
    // Counts kept copies too, so taking one leaves it unchanged, while a new copy raises it by one
    // for each of its parts.
    const size_t objects = ObjectRegistry::LiveCount();
    GameObject& copy = Reuse(*effect, {1, 2, 0}, Quaternion::identity());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Awake", "OnEnable"})) << "a kept copy, its storage made";
    const std::vector<int64_t> ids = IdsOf(copy);
    for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i], after.back() + 1 + int64_t(i)) << "a new copy's ids";
    EXPECT_EQ(copy.GetName(), "Effect(Clone)");
    auto* sparks = copy.transform().GetChild(0).gameObject().GetComponent<ParticleSystem>();
    EXPECT_EQ(copy.GetComponent<Life>()->sparks.Get(), sparks) << "its own parts' Refs point within it";
    // Compared again after the burst: an unchanged capacity shows that playing did not have to
    // grow the storage.
    const size_t room = sparks->particles().capacity();
    EXPECT_GE(room, 5u) << "room for its burst before it plays";
    Step();
    EXPECT_EQ(sparks->particleCount(), 5);
    EXPECT_EQ(sparks->particles().capacity(), room);

    // Two more kept ones, then a new copy: three were kept in all, not five.
    Reuse(*effect, {0, 0, 0}, Quaternion::identity());
    Reuse(*effect, {0, 0, 0}, Quaternion::identity());
    EXPECT_EQ(ObjectRegistry::LiveCount(), objects) << "all three taken from those kept";
    Reuse(*effect, {0, 0, 0}, Quaternion::identity());
    EXPECT_EQ(ObjectRegistry::LiveCount(), objects + ids.size()) << "the fourth made anew";
}

TEST_F(ReuseTest, AReusedParticleSystemStartsOverWithoutItsLastParticles) {
    GameObject& first = Reuse(*effect, {0, 0, 0}, Quaternion::identity());
    auto* particles = first.transform().GetChild(0).gameObject().GetComponent<ParticleSystem>();
    Step();
    ASSERT_EQ(particles->particleCount(), 5);
    // Taken by value, because the same system is about to be reused and its particles replaced.
    const Vector3 lastFirst = particles->particles().front().position;
    DestroyImmediate(&first);

    GameObject& again = Reuse(*effect, {0, 0, 0}, Quaternion::identity());
    auto* reused = again.transform().GetChild(0).gameObject().GetComponent<ParticleSystem>();
    // Comparing with the old pointer works because a kept copy is not freed.
    ASSERT_EQ(reused, particles) << "the same system, taken back";
    EXPECT_EQ(reused->particleCount(), 0);
    EXPECT_FALSE(reused->isPlaying());
    Step();
    EXPECT_EQ(reused->particleCount(), 5) << "the burst comes out again";
    EXPECT_TRUE(reused->isPlaying());
    EXPECT_NE(reused->particles().front().position, lastFirst) << "drawn from its new id's seed";
}

TEST_F(ReuseTest, CopiesInsideADestroyedParentAreKept) {
    Ref<GameObject> level(&GameObject::Create("Level"));
    GameObject& copy = Reuse(*effect, {1, 2, 0}, Quaternion::identity(), &level->transform());
    copy.GetComponent<Life>()->label = "changed";
    Step();
    // Only the parent is destroyed by name; the copy goes along as its child, yet must still
    // return to the kept ones while the parent itself is gone.
    Destroy(level.Get());
    Step();
    EXPECT_FALSE(level);
    EXPECT_EQ(Reuse(*effect, {0, 0, 0}, Quaternion::identity()).GetComponent<Life>()->label, "changed");
}

TEST_F(ReuseTest, OnlyWholeCopiesOfLiveOriginalsAreKept) {
    struct Case {
        // `change` runs between making and destroying the copy; `kept` says whether the next Reuse
        // must return that same copy. Adding or losing a part rules it out, as does not coming
        // from Reuse.
        const char* what;
        bool byReuse;
        void (*change)(GameObject& copy);
        bool kept;
    };
    const Case cases[] = {
        {"as made", true, [](GameObject&) {}, true},
        {"a part added", true, [](GameObject& c) { c.AddComponent<Life>(); }, false},
        {"a child destroyed", true, [](GameObject& c) { DestroyImmediate(&c.transform().GetChild(0).gameObject()); },
         false},
        {"made by Instantiate", false, [](GameObject&) {}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        GameObject& copy = k.byReuse ? Reuse(*effect, {0, 0, 0}, Quaternion::identity()) : Instantiate(*effect);
        k.change(copy);
        copy.GetComponent<Life>()->label = "changed";
        Step();
        DestroyImmediate(&copy);
        GameObject& next = Reuse(*effect, {0, 0, 0}, Quaternion::identity());
        // A newly made copy reads "authored", so the label alone shows which of the two came back.
        EXPECT_EQ(next.GetComponent<Life>()->label == "changed", k.kept);
        // Freed, not kept, so the next case starts with nothing kept.
        next.AddComponent<Life>();
        DestroyImmediate(&next);
    }
}

TEST_F(ReuseTest, CopiesOfAnOriginalThatIsGoneAreNotHandedOut) {
    Reuse(*effect, {0, 0, 0}, Quaternion::identity()).GetComponent<Life>()->label = "changed";
    Step();
    // Finds the copy, as a search does not return the template. Destroying it leaves one kept copy
    // that belongs to the first original.
    DestroyImmediate(FindObjectOfType<Life>() ? &FindObjectOfType<Life>()->gameObject() : nullptr);
    // Another scene with an original made the same way, the first one gone with its scene.
    LoadScene("t", [this](Scene& scene) {
        effect = &scene.CreateTemplate("Effect");
        effect->AddComponent<Life>();
        GameObject::Create("Spark", effect->transform()).AddComponent<ParticleSystem>();
    });
    // The new original has the same name and the same kinds of parts. If kept copies were matched
    // by those, this would read "changed".
    EXPECT_EQ(Reuse(*effect, {0, 0, 0}, Quaternion::identity()).GetComponent<Life>()->label, "authored");
}

}  // namespace
