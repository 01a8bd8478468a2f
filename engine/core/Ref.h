#pragma once
// Ref<T>: a non-owning handle that reads null once its target is destroyed.
//
// Resolving is one registry read and a compare. Refs copied while an object template is being
// instantiated are remembered by the CloneContext and, once the copy is complete, pointed at the
// copies of their targets when those are inside the copied tree, so a prefab's references to its
// own parts lead to the new object's parts.

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Object.h"

namespace engine {

class RefBase {
public:
    RefBase() = default;
    explicit RefBase(const Object* object) { Assign(object); }
    RefBase(const RefBase& other) : _object(other._object), _index(other._index), _generation(other._generation) {
        Track();
    }
    RefBase& operator=(const RefBase& other) {
        _object = other._object;
        _index = other._index;
        _generation = other._generation;
        return *this;
    }
    ~RefBase() { Untrack(); }

    Object* GetObject() const {
        return ObjectRegistry::GenerationAt(_index) == _generation ? _object : nullptr;
    }
    bool IsAlive() const { return GetObject() != nullptr; }
    void Reset() { _object = nullptr, _index = 0, _generation = 0; }

protected:
    void Assign(const Object* object) {
        if (object) {
            _object = const_cast<Object*>(object);
            _index = object->SlotIndex();
            _generation = object->SlotGeneration();
        } else {
            Reset();
        }
    }

private:
    friend class CloneContext;
    void Track();
    void Untrack();

    Object* _object = nullptr;
    uint32_t _index = 0;
    uint32_t _generation = 0;
};

template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const T* target) : RefBase(AsObject(target)) {}
    Ref(const T& target) : RefBase(AsObject(&target)) {}
    template <class U>
        requires std::is_base_of_v<T, U>
    Ref(const Ref<U>& other) : RefBase(AsObject(static_cast<T*>(other.Get()))) {}

    Ref& operator=(const T* target) {
        Assign(AsObject(target));
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }

    T* Get() const { return static_cast<T*>(GetObject()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return GetObject() == other.GetObject();
    }

private:
    static const Object* AsObject(const T* target) { return static_cast<const Object*>(target); }
};

// Records, during one instantiation, which source objects were copied to which new objects and
// which Refs were copied, then redirects those Refs. Only one is active at a time.
class CloneContext {
public:
    CloneContext();
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    static CloneContext* Active() { return s_active; }
    static void NoteCopy(const Object* source, Object* copy) {
        if (s_active) s_active->_copies[source] = copy;
    }
    void Map(const Object* source, Object* copy) { _copies[source] = copy; }
    Object* CopyOf(const Object* source) const;

    // Points every tracked Ref whose target was copied at the copy.
    void RedirectRefs();

private:
    friend class RefBase;
    static inline CloneContext* s_active = nullptr;
    std::unordered_map<const Object*, Object*> _copies;
    std::unordered_set<RefBase*> _refs;
};

inline void RefBase::Track() {
    if (CloneContext::s_active) CloneContext::s_active->_refs.insert(this);
}
inline void RefBase::Untrack() {
    if (CloneContext::s_active) CloneContext::s_active->_refs.erase(this);
}

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    size_t operator()(const engine::Ref<T>& r) const { return std::hash<const void*>()(r.GetObject()); }
};
