#include "engine/core/Ref.h"

#include <cassert>

namespace engine {

CloneContext::CloneContext() {
    assert(!s_active && "instantiation does not nest");
    s_active = this;
    _copies.Activate();
}

CloneContext::~CloneContext() {
    if (s_active == this) s_active = nullptr;
    _copies.Deactivate();
}

void CloneContext::RedirectRefs() {
    // Stop tracking first: redirecting assigns, and the Refs outlive this context.
    s_active = nullptr;
    ObjectCopies::StopNoting();
    for (RefBase* ref : _refs) {
        Object* target = ref->GetObject();
        if (!target) continue;
        if (Object* copy = CopyOf(target)) ref->Assign(copy);
    }
    _refs.clear();
}

}  // namespace engine
