#pragma once
// NestedScratch<T>: working storage for a function that may run inside itself (a hook it calls
// can call it again), kept from call to call so that a steady frame allocates nothing. Each
// nesting depth has its own T, made on first use and then reused; the holder clears it through
// `reset` when it is taken and when it is given back. Main thread only, as the object model is.

#include <memory>
#include <vector>

namespace engine {

template <class T>
class NestedScratch {
public:
    NestedScratch() {
        auto& pool = Pool();
        if (Depth() == pool.size()) pool.push_back(std::make_unique<T>());
        _value = pool[Depth()++].get();
        _value->reset();
    }
    ~NestedScratch() {
        // Nothing a call held (Refs among it) outlives the call.
        _value->reset();
        --Depth();
    }
    NestedScratch(const NestedScratch&) = delete;
    NestedScratch& operator=(const NestedScratch&) = delete;

    T& operator*() const { return *_value; }
    T* operator->() const { return _value; }

private:
    static std::vector<std::unique_ptr<T>>& Pool() {
        static std::vector<std::unique_ptr<T>> pool;
        return pool;
    }
    static size_t& Depth() {
        static size_t depth = 0;
        return depth;
    }
    T* _value;
};

}  // namespace engine
