#include "engine/core/Object.h"

#include "engine/core/ObjectCopies.h"

namespace engine {
namespace {
int64_t g_nextInstanceId = 1;
}

uint32_t ObjectRegistry::Acquire(Object* object) {
    auto& s = slots();
    auto& f = freeList();
    uint32_t index;
    if (!f.empty()) {
        index = f.back();
        f.pop_back();
    } else {
        index = static_cast<uint32_t>(s.size());
        s.push_back({});
        s_data = s.data();
    }
    s[index].object = object;
    return index;
}

void ObjectRegistry::Release(uint32_t index) {
    auto& slot = slots()[index];
    slot.object = nullptr;
    ++slot.generation;
    freeList().push_back(index);
}

size_t ObjectRegistry::LiveCount() { return slots().size() - 1 - freeList().size(); }

Object::Object() : _slot(ObjectRegistry::Acquire(this)), _instanceId(g_nextInstanceId++) {}
Object::Object(std::string name) : Object() { _name = std::move(name); }
Object::Object(const Object& other) : Object() {
    _name = other._name;
    ObjectCopies::Note(&other, this);
}
Object::~Object() { ObjectRegistry::Release(_slot); }

uint32_t Object::SlotGeneration() const { return ObjectRegistry::At(_slot).generation; }

}  // namespace engine
