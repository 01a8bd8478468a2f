#pragma once
// Storage for tween state, recycled: a tween made after another has gone reuses that one's
// blocks, so a game that makes tweens on every hit or touch stops allocating once it has seen its
// busiest moment. Blocks are kept in free lists by size (multiples of 16 bytes up to 1 KiB; larger
// ones go straight to the heap) and never handed back. Tweens live on the main thread only.

#include <cstddef>
#include <functional>
#include <memory>

namespace engine::tween_detail {

void* AllocateBlock(std::size_t bytes);
void FreeBlock(void* block, std::size_t bytes);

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

using Callback = std::shared_ptr<const std::function<void()>>;

// A shared callback in recycled storage; null for an empty function.
inline Callback MakeCallback(std::function<void()> f) {
    if (!f) return nullptr;
    return std::allocate_shared<const std::function<void()>>(RecyclingAllocator<std::function<void()>>{},
                                                              std::move(f));
}

}  // namespace engine::tween_detail
