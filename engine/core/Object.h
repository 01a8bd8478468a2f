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
    // For the world's reuse of destroyed copies (Reuse in World.h): a new generation of the slot
    // makes every Ref to the object read null, as if it were freed; the next instance id makes it
    // a new object to whatever tells objects apart by id.
    void RenewSlot();
    void TakeNextInstanceId();
    static int64_t NextInstanceId();
    // While on, new objects take ids from a sequence of their own below zero, so that copies made
    // ahead of their use (KeepCopies in World.h) leave every later object the id it would have had.
    static void UseSpareIds(bool on);

    std::string _name;
    uint32_t _slot;
    int64_t _instanceId;
};

// The slot registry behind Ref: one generation per slot, raised when the slot's object goes, so a
// Ref (which keeps its target's pointer, slot and generation) is alive while the generations
// agree. Only the generations are stored, four bytes a slot, so that resolving Refs to many
// objects in no particular order touches as little memory as possible. Single-threaded: objects
// live on the main thread.
class ObjectRegistry {
public:
    static uint32_t Acquire();
    static void Release(uint32_t index);
    // Read for every Ref resolution: a plain pointer, without the guard of a function-local static.
    static uint32_t GenerationAt(uint32_t index) { return s_data[index]; }
    static size_t LiveCount();

private:
    // Slot 0 (the null slot) before the first object exists; then the registry's own storage.
    // Its generation is never 0, so a zeroed Ref reads null.
    static constexpr uint32_t kNullSlots[1] = {1};
    static inline constinit const uint32_t* s_data = kNullSlots;
    static std::vector<uint32_t>& slots() {
        static std::vector<uint32_t> s(1, 1);  // slot 0 is never used
        return s;
    }
    static std::vector<uint32_t>& freeList() {
        static std::vector<uint32_t> f;
        return f;
    }
    friend class Object;
};

}  // namespace engine
