#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

// An interface beside the component base: in a type that has both, it lies away from the
// Component, so a lookup must shift the pointer.
struct Hearing {
    virtual ~Hearing() = default;
    virtual std::string Heard() const = 0;
};

class Plain : public Behaviour {
    ENGINE_COMPONENT(Plain)
};

class Listener : public Behaviour, public Hearing {
    ENGINE_COMPONENT(Listener)
    std::string Heard() const override { return "listener"; }
};

class LoudListener : public Listener {
    ENGINE_COMPONENT(LoudListener)
    std::string Heard() const override { return "loud"; }
};

// Names no type of its own: it shares Plain's type key, yet unlike Plain it hears.
class QuietPlain : public Plain, public Hearing {
public:
    std::string Heard() const override { return "quiet"; }
};

// Many types under one base, more than a lookup's table keeps.
class Counted : public Behaviour {
public:
    virtual int Number() const = 0;
};

template <int N>
class Numbered final : public Counted {
    ENGINE_COMPONENT(Numbered)
    int Number() const override { return N; }
};

template <int... N>
void AddNumbered(GameObject& go, std::integer_sequence<int, N...>) {
    (go.AddComponent<Numbered<N>>(), ...);
}

class ComponentCastTest : public testing_support::HeadlessFixture {};

TEST_F(ComponentCastTest, LookupsOfABaseOrAnInterfaceFindWhatDynamicCastFindsEveryTime) {
    LoadScene("s", [](Scene&) {});
    struct Case {
        const char* name;
        void (*build)(GameObject&);
        const char* heard;  // null: no component hears
        bool listener;      // a Listener (or a type derived from it) is there
        bool plain;         // a Plain (or a type derived from it) is there
    };
    const Case cases[] = {
        {"plain", [](GameObject& g) { g.AddComponent<Plain>(); }, nullptr, false, true},
        {"plain then listener",
         [](GameObject& g) {
             g.AddComponent<Plain>();
             g.AddComponent<Listener>();
         },
         "listener", true, true},
        {"quiet plain", [](GameObject& g) { g.AddComponent<QuietPlain>(); }, "quiet", false, true},
        {"loud listener", [](GameObject& g) { g.AddComponent<LoudListener>(); }, "loud", true, false},
    };
    std::vector<GameObject*> objects;
    for (const Case& c : cases) {
        objects.push_back(&GameObject::Create(c.name));
        c.build(*objects.back());
    }
    // Several rounds over every object: the first asks dynamic_cast, the rest the kept answers,
    // with types that share a type key and types that share a base in between.
    for (int round = 0; round < 3; ++round)
        for (size_t i = 0; i < std::size(cases); ++i) {
            SCOPED_TRACE(std::string(cases[i].name) + ", round " + std::to_string(round));
            GameObject& g = *objects[i];
            Hearing* expected = nullptr;
            for (auto& c : g.components())
                if (!expected) expected = dynamic_cast<Hearing*>(c.get());
            Hearing* found = g.GetComponent<Hearing>();
            EXPECT_EQ(found, expected);
            if (cases[i].heard) {
                ASSERT_NE(found, nullptr);
                EXPECT_EQ(found->Heard(), cases[i].heard);
            }
            EXPECT_EQ(g.GetComponent<Listener>() != nullptr, cases[i].listener);
            EXPECT_EQ(g.GetComponents<Hearing>().size(), cases[i].heard ? 1u : 0u);
            EXPECT_EQ(g.GetComponent<Plain>() != nullptr, cases[i].plain);
        }
}

TEST_F(ComponentCastTest, MoreTypesThanALookupKeepsStillCastRight) {
    LoadScene("s", [](Scene&) {});
    constexpr int kTypes = 160;
    GameObject& g = GameObject::Create("numbered");
    AddNumbered(g, std::make_integer_sequence<int, kTypes>{});
    for (int round = 0; round < 2; ++round) {
        const std::vector<Counted*> all = g.GetComponents<Counted>();
        ASSERT_EQ(all.size(), size_t(kTypes));
        for (int n = 0; n < kTypes; ++n) EXPECT_EQ(all[size_t(n)]->Number(), n) << "round " << round;
        EXPECT_EQ(g.GetComponent<Hearing>(), nullptr);
        EXPECT_EQ(g.GetComponent<Numbered<kTypes - 1>>()->Number(), kTypes - 1);
    }
}

}  // namespace
