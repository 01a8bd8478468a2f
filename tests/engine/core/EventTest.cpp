/*
 * Checks which handlers an event calls, and in what order, when subscriptions change before,
 * during or after a raise. The handlers append to a local list or counter captured by reference,
 * so one comparison covers both order and number of calls. The later tests let a handler change or
 * destroy the event that is calling it, and tie a subscription to a scope or to an event that dies
 * first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

using namespace engine;

namespace {

TEST(EventTest, HandlersRunInSubscriptionOrderAndUnsubscribedOnesStop) {
    Event<int> event;
    event.Raise(1);  // no subscribers: nothing happens
    std::vector<std::string> calls;
    SubscriptionId a = event.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    event += [&](int v) { calls.push_back("b" + std::to_string(v)); };
    event.Raise(1);
    event -= a;
    event.Unsubscribe(999);  // unknown ids are ignored
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "b2"}));
    EXPECT_EQ(event.SubscriberCount(), 1u);
}

TEST(EventTest, RaiseWalksTheHandlersAsTheyStoodWhenItBegan) {
    Event<> event;
    std::vector<std::string> calls;
    // Filled in only after the remover is subscribed. The remover captures it by reference, so it
    // reads the real id when it runs.
    SubscriptionId victim = 0;
    event.Subscribe([&] {
        calls.push_back("adder");
        // Added during the raise: first called by the next one.
        event.Subscribe([&] { calls.push_back("added"); });
    });
    event.Subscribe([&] {
        calls.push_back("remover");
        event.Unsubscribe(victim);  // removed during the raise: still called by it
    });
    victim = event.Subscribe([&] { calls.push_back("victim"); });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"adder", "remover", "victim"}));
    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"adder", "remover", "added"}));
    // The first raise drops the victim and gains one "added", leaving three. The second raise runs
    // the adder again, which makes four, and its repeated Unsubscribe finds nothing to remove.
    EXPECT_EQ(event.SubscriberCount(), 4u);
}

TEST(EventTest, NestedRaiseSkipsHandlersRemovedBeforeItBegan) {
    Event<int> event;
    std::vector<std::string> calls;
    SubscriptionId second = 0;
    event.Subscribe([&](int depth) {
        calls.push_back("first" + std::to_string(depth));
        // Only the outer raise nests, otherwise the handler would recurse without end. The inner
        // raise starts after the removal and so calls just "first1", while the outer one still
        // owes "second0".
        if (depth == 0) {
            event.Unsubscribe(second);
            event.Raise(1);
        }
    });
    second = event.Subscribe([&](int depth) { calls.push_back("second" + std::to_string(depth)); });
    event.Raise(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"first0", "first1", "second0"}));
}

TEST(EventTest, HandlerMayDestroyTheEventItIsRaisedFrom) {
    auto event = std::make_unique<Event<>>();
    int later = 0;
    event->Subscribe([&] { event.reset(); });
    event->Subscribe([&] { ++later; });
    event->Raise();
    EXPECT_EQ(event, nullptr);
    EXPECT_EQ(later, 1) << "the raise finishes over the handlers it began with";
}

TEST(EventTest, ScopedSubscriptionEndsWithItsScopeAndCopiesStartEmpty) {
    auto event = std::make_unique<Event<int>>();
    int sum = 0;
    {
        ScopedSubscription scoped(*event, std::function<void(int)>([&](int v) { sum += v; }));
        event->Raise(2);
    }
    event->Raise(5);
    EXPECT_EQ(sum, 2);

    event->Subscribe([&](int v) { sum += v; });
    Event<int> copy = *event;
    copy.Raise(100);
    EXPECT_EQ(sum, 2) << "handlers belong to the object that subscribed them";

    ScopedSubscription outlived(*event, std::function<void(int)>([](int) {}));
    event.reset();
    outlived.Reset();  // harmless once the event is gone
}

}  // namespace
