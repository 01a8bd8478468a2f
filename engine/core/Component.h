#pragma once
// Component: a piece of behaviour or data attached to a GameObject, which owns it.
//
// Every concrete component class names itself once with ENGINE_COMPONENT(Type) at the top of its
// body; that gives it the copy used by Instantiate and its type name for messages. Components are
// copied with their copy constructors, so a component's fields are its authored state.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Behaviour;

enum FrameHook : unsigned { kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4 };

// A hook a type inherits unchanged from Behaviour is the empty one.
template <class T>
constexpr unsigned FrameHooksOf() {
    if constexpr (!std::is_base_of_v<Behaviour, T>) {
        return 0;
    } else {
        using Empty = void (Behaviour::*)();
        return (std::is_same_v<decltype(&T::FixedUpdate), Empty> ? 0u : kFixedUpdateHook) |
               (std::is_same_v<decltype(&T::Update), Empty> ? 0u : kUpdateHook) |
               (std::is_same_v<decltype(&T::LateUpdate), Empty> ? 0u : kLateUpdateHook);
    }
}

class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    // Shortcuts to the owner's lookups, defined with GameObject: callers include GameObject.h.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    virtual std::unique_ptr<Component> Clone() const = 0;
    virtual const char* TypeName() const = 0;
    // One address per concrete type: lookups of a final type compare it instead of running
    // dynamic_cast, which compares type names as strings for every component that does not match.
    virtual const void* TypeKey() const = 0;
    // This component as a behaviour, or null (the hooks' hot paths ask for every component).
    virtual Behaviour* AsBehaviour() { return nullptr; }
    // The per-frame hooks (FrameHook bits) the concrete type overrides: the frame passes walk only
    // the behaviours that do something in them.
    virtual unsigned FrameHooks() const = 0;

protected:
    Component() = default;
    Component(const Component& other) : Object(other) {}

private:
    friend class GameObject;
    GameObject* _gameObject = nullptr;
};

}  // namespace engine

// Declares the copy and the type name of a concrete component. Leaves the access at public.
#define ENGINE_COMPONENT(Type)                                                        \
public:                                                                               \
    std::unique_ptr<::engine::Component> Clone() const override {                     \
        return std::make_unique<Type>(*this);                                         \
    }                                                                                 \
    const char* TypeName() const override { return #Type; }                           \
    static constexpr const char* StaticTypeName() { return #Type; }                   \
    const void* TypeKey() const override { return StaticTypeKey(); }                  \
    static const void* StaticTypeKey() {                                              \
        static constexpr char key = 0;                                                \
        return &key;                                                                  \
    }                                                                                 \
    unsigned FrameHooks() const override { return ::engine::FrameHooksOf<Type>(); }  \
    using NamedComponentType [[maybe_unused]] = Type;

namespace engine {
namespace detail {
// What dynamic_cast<T*> answered for each concrete type met so far: how far the T lies from the
// Component inside it, or that there is none. The answer depends on the concrete type alone (a
// component has exactly one Component base, or it could not be attached), so it is worked out once
// per type. Lookups walk every component of an object, and dynamic_cast spends hundreds of
// instructions on each one that does not match.
template <class T>
struct KnownCasts {
    static constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
    struct Entry {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = kNone;
    };
    // Open addressing, entries never dropped: a full table (more types than any lookup meets)
    // leaves the rest to dynamic_cast.
    static constexpr int kBits = 7;
    static constexpr std::size_t kSlots = std::size_t(1) << kBits, kMaxKept = kSlots * 3 / 4;
    static inline Entry table[kSlots];
    static inline std::size_t kept = 0;

    static T* Cast(Component* component) {
        const std::type_info* type = &typeid(*component);
        char* base = reinterpret_cast<char*>(component);
        std::size_t i =
            std::size_t((reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >> (64 - kBits));
        for (;; i = (i + 1) % kSlots) {
            const Entry& e = table[i];
            if (e.type == type) return e.offset == kNone ? nullptr : reinterpret_cast<T*>(base + e.offset);
            if (!e.type) break;
        }
        T* t = dynamic_cast<T*>(component);
        if (kept < kMaxKept) {
            table[i] = {type, t ? reinterpret_cast<char*>(t) - base : kNone};
            ++kept;
        }
        return t;
    }
};
}  // namespace detail

// `component` as a T, or null.
template <class T>
T* ComponentCast(Component* component) {
    if constexpr (std::is_same_v<T, Behaviour>) {
        return component->AsBehaviour();
    } else if constexpr (std::is_final_v<T> && requires { typename T::NamedComponentType; }) {
        // Only a type that names itself has a key of its own (an unnamed one would share its base's).
        if constexpr (std::is_same_v<typename T::NamedComponentType, T>)
            return component->TypeKey() == T::StaticTypeKey() ? static_cast<T*>(component) : nullptr;
        else
            return detail::KnownCasts<T>::Cast(component);
    } else {
        return detail::KnownCasts<T>::Cast(component);
    }
}
}  // namespace engine
