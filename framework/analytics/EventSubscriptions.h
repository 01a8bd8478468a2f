#pragma once
// EventSubscriptions: the event subscriptions a component holds, ended together when it is
// cleared or destroyed (harmless once the event's owner is gone). A copy of a component, made
// from a template, subscribes to nothing until its own hooks run, so a copy starts empty.

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

namespace KelvoGames {

class EventSubscriptions {
public:
    EventSubscriptions() = default;
    EventSubscriptions(const EventSubscriptions&) {}
    EventSubscriptions& operator=(const EventSubscriptions&) { return *this; }

    template <class... Args, class F>
    void Add(engine::Event<Args...>& event, F&& handler) {
        _subscriptions.emplace_back(event, std::function<void(Args...)>(std::forward<F>(handler)));
    }
    // Room for `count` more, for subscriptions made later in a frame that must not allocate.
    void MakeRoomFor(size_t count) { _subscriptions.reserve(_subscriptions.size() + count); }
    void Clear() { _subscriptions.clear(); }
    bool IsEmpty() const { return _subscriptions.empty(); }

private:
    std::vector<engine::ScopedSubscription> _subscriptions;
};

}  // namespace KelvoGames
