#pragma once
// Event<Args...>: a multicast event. Subscribing returns an id for Unsubscribe; Raise calls the
// handlers synchronously in subscription order. Raise walks the handlers as they stood when it
// began: a handler added during the raise is first called by the next raise, and one removed
// during the raise is still called by it, as with a snapshot, but without copying anything.
// A copied event starts with no subscribers (handlers belong to the object that subscribed them).
// A subscriber known to come in a frame that must not allocate can have its room made earlier
// (MakeRoomFor).

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using SubscriptionId = uint64_t;

class ScopedSubscription;

template <class... Args>
class Event {
    struct Entry {
        SubscriptionId id;
        std::function<void(Args...)> handler;
        uint64_t removedAt = 0;  // 0 while subscribed
    };
    struct Impl {
        // Entries sit behind pointers so a handler keeps its address while a raise adds more.
        std::vector<std::unique_ptr<Entry>> entries;
        std::vector<std::unique_ptr<Entry>> spare;  // made ahead by MakeRoomFor
        SubscriptionId nextId = 1;
        uint64_t clock = 0;
        int raising = 0;
        bool hasRemoved = false;

        void Unsubscribe(SubscriptionId id) {
            for (auto& e : entries) {
                if (e->id == id && e->removedAt == 0) {
                    e->removedAt = ++clock;
                    hasRemoved = true;
                    break;
                }
            }
            Compact();
        }
        void Compact() {
            if (raising == 0 && hasRemoved) {
                std::erase_if(entries, [](const auto& e) { return e->removedAt != 0; });
                hasRemoved = false;
            }
        }
    };

public:
    Event() : _impl(std::make_shared<Impl>()) {}
    Event(const Event&) : Event() {}
    Event& operator=(const Event&) { return *this; }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    SubscriptionId Subscribe(std::function<void(Args...)> handler) {
        Impl& impl = *_impl;
        SubscriptionId id = impl.nextId++;
        if (impl.spare.empty()) {
            impl.entries.push_back(std::make_unique<Entry>(Entry{id, std::move(handler)}));
        } else {
            impl.entries.push_back(std::move(impl.spare.back()));
            impl.spare.pop_back();
            *impl.entries.back() = Entry{id, std::move(handler)};
        }
        return id;
    }
    // Room for `count` more subscriptions, on top of any made before: until they are taken,
    // subscribing allocates nothing (unless the handler is too large for std::function's inline room).
    void MakeRoomFor(size_t count) {
        Impl& impl = *_impl;
        for (size_t i = 0; i < count; ++i) impl.spare.push_back(std::make_unique<Entry>());
        impl.entries.reserve(impl.entries.size() + impl.spare.size());
    }
    SubscriptionId operator+=(std::function<void(Args...)> handler) { return Subscribe(std::move(handler)); }

    // Unknown ids are ignored.
    void Unsubscribe(SubscriptionId id) { _impl->Unsubscribe(id); }
    void operator-=(SubscriptionId id) { Unsubscribe(id); }

    void Raise(Args... args) {
        Impl& impl = *_impl;
        if (impl.entries.empty()) return;
        // Keep the state alive even if a handler destroys the event's owner.
        std::shared_ptr<Impl> keep = _impl;
        const size_t count = impl.entries.size();
        const uint64_t startedAt = ++impl.clock;
        ++impl.raising;
        for (size_t i = 0; i < count; ++i) {
            Entry* e = impl.entries[i].get();
            if (e->removedAt != 0 && e->removedAt < startedAt) continue;
            if (e->handler) e->handler(args...);
        }
        --impl.raising;
        impl.Compact();
    }
    void operator()(Args... args) { Raise(args...); }

    size_t SubscriberCount() const {
        size_t n = 0;
        for (auto& e : _impl->entries) n += e->removedAt == 0;
        return n;
    }
    bool HasSubscribers() const { return SubscriberCount() > 0; }
    void Clear() {
        for (auto& e : _impl->entries)
            if (e->removedAt == 0) e->removedAt = ++_impl->clock;
        _impl->hasRemoved = true;
        _impl->Compact();
    }

    std::weak_ptr<Impl> WeakImpl() const { return _impl; }

private:
    friend class ScopedSubscription;
    static void UnsubscribeFrom(void* impl, SubscriptionId id) { static_cast<Impl*>(impl)->Unsubscribe(id); }

    std::shared_ptr<Impl> _impl;
};

// Ends its subscription when it goes out of scope; harmless if the event is already gone. Holds
// the event's state weakly and the way to unsubscribe from it as a plain function, so that making
// one allocates nothing of its own.
class ScopedSubscription {
public:
    ScopedSubscription() = default;
    template <class... Args>
    ScopedSubscription(Event<Args...>& event, std::function<void(Args...)> handler)
        : _event(event.WeakImpl()),
          _id(event.Subscribe(std::move(handler))),
          _unsubscribe(&Event<Args...>::UnsubscribeFrom) {}
    ScopedSubscription(ScopedSubscription&& o) noexcept
        : _event(std::move(o._event)), _id(o._id), _unsubscribe(std::exchange(o._unsubscribe, nullptr)) {}
    ScopedSubscription& operator=(ScopedSubscription&& o) noexcept {
        Reset();
        _event = std::move(o._event);
        _id = o._id;
        _unsubscribe = std::exchange(o._unsubscribe, nullptr);
        return *this;
    }
    ScopedSubscription(const ScopedSubscription&) = delete;
    ScopedSubscription& operator=(const ScopedSubscription&) = delete;
    ~ScopedSubscription() { Reset(); }

    void Reset() {
        if (_unsubscribe)
            if (std::shared_ptr<void> impl = _event.lock()) _unsubscribe(impl.get(), _id);
        _event.reset();
        _unsubscribe = nullptr;
    }

private:
    std::weak_ptr<void> _event;
    SubscriptionId _id = 0;
    void (*_unsubscribe)(void*, SubscriptionId) = nullptr;
};

}  // namespace engine
