#pragma once
// Storage for tween state, recycled: a tween made after another has gone reuses that one's
// blocks, so a game that makes tweens on every hit or touch stops allocating once it has seen its
// busiest moment. Blocks are kept in free lists by size (multiples of 16 bytes up to 1 KiB; larger
// ones go straight to the heap), made sixteen or 4 KiB at a time, and never handed back. Tweens
// live on the main thread only.

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

namespace engine::tween_detail {

void* AllocateBlock(std::size_t bytes);
void FreeBlock(void* block, std::size_t bytes);
// Makes the first blocks of every size up to `largest` bytes now (the engine's start), so that a
// tween of a size not seen before, made in play, finds its block ready.
void PrepareBlocks(std::size_t largest);

// For containers and shared state that belong to tweens.
template <class T>
struct RecyclingAllocator {
    using value_type = T;
    RecyclingAllocator() = default;
    template <class U>
    RecyclingAllocator(const RecyclingAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(AllocateBlock(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) { FreeBlock(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const RecyclingAllocator<U>&) const {
        return true;
    }
};

// A base that makes `new` and `delete` of a class (and of everything derived from it, through a
// virtual destructor) use recycled blocks.
struct RecycledStorage {
    static void* operator new(std::size_t bytes) { return AllocateBlock(bytes); }
    static void operator delete(void* block, std::size_t bytes) { FreeBlock(block, bytes); }
};

// A tween's callback. The callable sits in the callback's own block as it is, so a lambda with
// a few captures (a Ref, a vector) needs no heap of its own, as it would inside a std::function.
class CallbackFunction {
public:
    virtual ~CallbackFunction() = default;
    virtual void operator()() const = 0;
};

template <class F>
class CallbackOf final : public CallbackFunction {
public:
    explicit CallbackOf(F f) : _f(std::move(f)) {}
    void operator()() const override { _f(); }

private:
    mutable F _f;  // a mutable lambda may change its captures, as inside a std::function
};

using Callback = std::shared_ptr<const CallbackFunction>;

// A shared callback in recycled storage; null for an empty function or a null pointer.
template <class F>
Callback MakeCallback(F&& f) {
    using Fn = std::decay_t<F>;
    if constexpr (std::is_same_v<Fn, std::nullptr_t>) {
        return nullptr;
    } else {
        if constexpr (std::is_same_v<Fn, std::function<void()>> || std::is_pointer_v<Fn>)
            if (!f) return nullptr;
        return std::allocate_shared<const CallbackOf<Fn>>(RecyclingAllocator<CallbackOf<Fn>>{}, std::forward<F>(f));
    }
}

}  // namespace engine::tween_detail
