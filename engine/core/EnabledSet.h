#pragma once
// EnabledSet<T>: the components of one kind that are enabled right now, in the order they were
// enabled (re-enabling moves one to the end). Modules keep one to find their cameras, renderers
// or canvases without walking the scenes. Entries are Refs, so a component freed without its
// disable hook reads null and is skipped.

#include <algorithm>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

template <class T>
class EnabledSet {
public:
    void Add(T* item) {
        Remove(item);
        _items.emplace_back(item);
    }
    void Remove(T* item) {
        std::erase_if(_items, [item](const Ref<T>& r) { return !r || r == item; });
    }
    void Clear() { _items.clear(); }
    // Live entries, oldest first.
    std::vector<T*> Live() const {
        std::vector<T*> out;
        out.reserve(_items.size());
        for (const Ref<T>& r : _items)
            if (T* t = r.Get()) out.push_back(t);
        return out;
    }
    // The first live entry, oldest first, for which `pred` holds; null when none does. No copy of
    // the set is made, so `pred` must not enable or disable components of this kind.
    template <class Pred>
    T* FindLive(Pred&& pred) const {
        for (const Ref<T>& r : _items)
            if (T* t = r.Get(); t && pred(t)) return t;
        return nullptr;
    }
    // Calls `f` for every live entry, oldest first; the same rule as FindLive applies to `f`.
    template <class F>
    void ForEachLive(F&& f) const {
        for (const Ref<T>& r : _items)
            if (T* t = r.Get()) f(t);
    }
    const std::vector<Ref<T>>& entries() const { return _items; }

private:
    std::vector<Ref<T>> _items;
};

}  // namespace engine
