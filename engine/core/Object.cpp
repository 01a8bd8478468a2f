#include "engine/core/Object.h"

#include <limits>

#include "engine/core/ObjectCopies.h"

namespace engine {
namespace {
int64_t g_nextInstanceId = 1;
// Far below zero and counting up: never meets the live sequence.
int64_t g_nextSpareId = std::numeric_limits<int64_t>::min() / 2;
int64_t* g_ids = &g_nextInstanceId;
}  // namespace

uint32_t ObjectRegistry::Acquire() {
    auto& s = slots();
    auto& f = freeList();
    if (!f.empty()) {
        const uint32_t index = f.back();
        f.pop_back();
        return index;
    }
    s.push_back(1);
    s_data = s.data();
    // Room for every slot to come free, so releasing one (in a steady frame) never allocates.
    if (f.capacity() < s.capacity()) f.reserve(s.capacity());
    return static_cast<uint32_t>(s.size() - 1);
}

void ObjectRegistry::Release(uint32_t index) {
    ++slots()[index];
    freeList().push_back(index);
}

size_t ObjectRegistry::LiveCount() { return slots().size() - 1 - freeList().size(); }

Object::Object() : _slot(ObjectRegistry::Acquire()), _instanceId((*g_ids)++) {}
Object::Object(std::string name) : Object() { _name = std::move(name); }
Object::Object(const Object& other) : Object() {
    _name = other._name;
    ObjectCopies::Note(&other, this);
}
Object::~Object() { ObjectRegistry::Release(_slot); }

void Object::RenewSlot() {
    // The slot just released is the first one taken again: same index, next generation.
    ObjectRegistry::Release(_slot);
    _slot = ObjectRegistry::Acquire();
}
void Object::TakeNextInstanceId() { _instanceId = g_nextInstanceId++; }
int64_t Object::NextInstanceId() { return g_nextInstanceId; }
void Object::UseSpareIds(bool on) { g_ids = on ? &g_nextSpareId : &g_nextInstanceId; }

uint32_t Object::SlotGeneration() const { return ObjectRegistry::GenerationAt(_slot); }

}  // namespace engine
