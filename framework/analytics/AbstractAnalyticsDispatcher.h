#pragma once
// AbstractAnalyticsDispatcher<TListener>: the base of the dispatchers. At creation it collects
// every component implementing TListener on its own object and the active objects below it, in
// hierarchy order; listeners added later are not seen. Dispatching calls each listener in that
// order; a listener that throws stops the delivery of that event to the ones after it.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/analytics/AnalyticsEventData.h"
#include "framework/utilities/ListUtility.h"

namespace KelvoGames::Analytics {

template <class TListener>
class AbstractAnalyticsDispatcher : public engine::Behaviour {
public:
    void Awake() override {
        _listeners.clear();
        for (TListener* listener : gameObject().template GetComponentsInChildren<TListener>(false))
            _listeners.push_back(
                {engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(listener)), listener});
    }

    size_t ListenerCount() const { return _listeners.size(); }

protected:
    AbstractAnalyticsDispatcher() = default;
    AbstractAnalyticsDispatcher(const AbstractAnalyticsDispatcher& other) : engine::Behaviour(other) {}

    // Calls `call` on every collected listener that still exists, in collection order.
    template <class F>
    void ForEachListener(F&& call) {
        ListUtility::Iterate(_listeners, [&call](const Entry& entry) {
            if (entry.component) call(*entry.listener);
        });
    }

    static AnalyticsEventData MakeEvent(std::string name, std::shared_ptr<AnalyticsParameters> parameters) {
        return AnalyticsEventData(std::move(name), std::move(parameters));
    }

private:
    struct Entry {
        engine::Ref<engine::Component> component;  // guards `listener` once its object is gone
        TListener* listener;
    };
    std::vector<Entry> _listeners;
};

}  // namespace KelvoGames::Analytics
