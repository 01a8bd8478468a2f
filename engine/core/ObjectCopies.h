#pragma once
// ObjectCopies: which objects were copied to which new objects during one instantiation. Every
// object's copy constructor notes itself in the active record; the CloneContext (Ref.h) that runs
// the instantiation owns the record and reads it to point the copied Refs at the copies. Only one
// is active at a time.

#include <unordered_map>

namespace engine {

class Object;

class ObjectCopies {
public:
    static void Note(const Object* source, Object* copy) {
        if (s_active) s_active->_copies[source] = copy;
    }
    void Map(const Object* source, Object* copy) { _copies[source] = copy; }
    Object* CopyOf(const Object* source) const {
        auto it = _copies.find(source);
        return it == _copies.end() ? nullptr : it->second;
    }

    // Copies made from now on are noted here, until Deactivate (or StopNoting, whichever is active).
    void Activate() { s_active = this; }
    void Deactivate() {
        if (s_active == this) s_active = nullptr;
    }
    static void StopNoting() { s_active = nullptr; }

private:
    static inline ObjectCopies* s_active = nullptr;
    std::unordered_map<const Object*, Object*> _copies;
};

}  // namespace engine
