#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/StateManager.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;
using KelvoGames::IState;
using KelvoGames::StateManager;

namespace {

std::vector<std::string> g_calls;

class NamedState : public IState {
public:
    explicit NamedState(std::string name) : _name(std::move(name)) {}
    void EnterState(StateManager&) override { g_calls.push_back(_name + ".Enter"); }
    void UpdateState(StateManager& manager) override {
        g_calls.push_back(_name + ".Update");
        if (next) manager.SwitchState(std::move(next));  // drops the manager's hold on this state
    }
    // Contact records come from the physics module; forwarding is checked with it.
    void OnContactEnter(StateManager&, const Collision&) override { g_calls.push_back(_name + ".Contact"); }
    std::shared_ptr<IState> next;

private:
    std::string _name;
};

class StateManagerTest : public testing_support::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        g_calls.clear();
    }
};

TEST_F(StateManagerTest, StateSwitchedDuringItsUpdateIsCurrentAtOnceAndUpdatesNextFrame) {
    StateManager* manager = nullptr;
    auto idle = std::make_shared<NamedState>("idle");
    auto run = std::make_shared<NamedState>("run");
    idle->next = run;
    LoadScene("s", [&](Scene&) { manager = &GameObject::Create("m").AddComponent<StateManager>(); });
    manager->SwitchState(idle);
    std::weak_ptr<NamedState> idleAlive = idle;
    idle.reset();  // the manager holds the only reference while the state switches away

    Step();
    // Entered by SwitchState, and again when the manager first runs.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"idle.Enter", "idle.Enter", "idle.Update", "run.Enter"}));
    EXPECT_EQ(manager->CurrentState(), run);
    EXPECT_TRUE(idleAlive.expired());
    g_calls.clear();
    Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"run.Update"}));
}

TEST_F(StateManagerTest, WithoutAStateTheHooksDoNothing) {
    LoadScene("s", [](Scene&) { GameObject::Create("m").AddComponent<StateManager>(); });
    Step(2);
    EXPECT_EQ(FindObjectOfType<StateManager>()->CurrentState(), nullptr);
    EXPECT_TRUE(g_calls.empty());
}

}  // namespace
