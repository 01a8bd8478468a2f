#pragma once
// Component: a piece of behaviour or data attached to a GameObject, which owns it.
//
// Every concrete component class names itself once with ENGINE_COMPONENT(Type) at the top of its
// body; that gives it the copy used by Instantiate and its type name for messages. Components are
// copied with their copy constructors, so a component's fields are its authored state.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    // Shortcuts to the owner's lookups.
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
    static constexpr const char* StaticTypeName() { return #Type; }

// The lookup shortcuts above are defined with GameObject; bring it in so every user of a
// component can call them (the include guard makes this a no-op inside GameObject.h).
#include "engine/core/GameObject.h"
