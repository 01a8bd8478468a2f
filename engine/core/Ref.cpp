/*
 * Tracks one instantiation at a time, pairing source objects with their copies so that Refs copied
 * along the way can be moved over to those copies.
 */
#include "engine/core/Ref.h"

#include <cassert>

namespace engine {

CloneContext::CloneContext() {
    assert(!s_active && "instantiation does not nest");
    s_active = this;
}

CloneContext::~CloneContext() {
    if (s_active == this) s_active = nullptr;
}

Object* CloneContext::CopyOf(const Object* source) const {
    auto it = _copies.find(source);
    return it == _copies.end() ? nullptr : it->second;
}

void CloneContext::RedirectRefs() {
    // Stop tracking first: redirecting assigns, and the Refs outlive this context.
    s_active = nullptr;
    for (RefBase* ref : _refs) {
        Object* target = ref->GetObject();
        if (!target) continue;
        // A target outside the copied tree has no copy, so its Ref stays as it was.
        if (Object* copy = CopyOf(target)) ref->Assign(copy);
    }
    _refs.clear();
}

}  // namespace engine
