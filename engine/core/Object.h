#pragma once
// Object identity and lifetime.
//
// Every engine object takes a slot in one registry: an index plus a generation. A Ref<T> remembers
// both, so once the object is gone (its slot's generation moved on) the Ref reads null instead of
// dangling. Objects are owned by the scene tree (scene -> root objects -> children and components);
// everything else holds a Ref.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Object {
public:
    Object();
    explicit Object(std::string name);
    // A copy is a new object (new identity) with the same name.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::string& GetName() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    // Unique for the run; never reused.
    int64_t GetInstanceID() const { return _instanceId; }

    // Destruction has been requested (it happens at the end of the frame); the object still reads
    // as alive until then.
    bool IsDestroyRequested() const { return _destroyRequested; }

    uint32_t SlotIndex() const { return _slot; }
    uint32_t SlotGeneration() const;

protected:
    friend class World;
    bool _destroyRequested = false;

private:
    std::string _name;
    uint32_t _slot;
    int64_t _instanceId;
};

// The slot registry behind Ref. Single-threaded: objects live on the main thread.
struct ObjectSlot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

class ObjectRegistry {
public:
    using Slot = ObjectSlot;

    static uint32_t Acquire(Object* object);
    static void Release(uint32_t index);
    // Read for every Ref resolution: a plain pointer, without the guard of a function-local static.
    static const Slot& At(uint32_t index) { return s_data[index]; }
    static size_t LiveCount();

private:
    // Slot 0 (the null slot) before the first object exists; then the registry's own storage.
    static constexpr Slot kNullSlots[1] = {};
    static inline constinit const Slot* s_data = kNullSlots;
    static std::vector<Slot>& slots() {
        static std::vector<Slot> s(1);  // slot 0 is never used, so a zeroed Ref reads null
        return s;
    }
    static std::vector<uint32_t>& freeList() {
        static std::vector<uint32_t> f;
        return f;
    }
    friend class Object;
};

}  // namespace engine
