#pragma once
// Counts the program's heap allocations by replacing the global allocation functions: include
// this header in exactly one source file of a program (a test or a benchmark). Counting costs one
// relaxed atomic add per allocation; with tracing on, every allocation also writes its call stack
// to standard error (symbolise with addr2line), to find where an unexpected allocation comes from.

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

// The replacements pair malloc with free; the compiler cannot see that they belong together.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace counting_allocator {

inline std::atomic<long long> g_allocations{0};
inline std::atomic<bool> g_trace{false};
// A stack being written may itself allocate (the unwinder's first use): not counted twice.
inline thread_local bool t_inTrace = false;

inline long long Allocations() { return g_allocations.load(std::memory_order_relaxed); }

// Allocations made while `f` runs.
template <class F>
long long AllocationsDuring(F&& f) {
    const long long before = Allocations();
    f();
    return Allocations() - before;
}

inline void SetTrace(bool on) {
    if (on) {
        // The unwinder loads itself on first use; do that now, outside any traced allocation.
        void* frames[2];
        backtrace(frames, 2);
    }
    g_trace.store(on, std::memory_order_relaxed);
}

inline void Note() {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (!g_trace.load(std::memory_order_relaxed) || t_inTrace) return;
    t_inTrace = true;
    void* frames[24];
    const int n = backtrace(frames, 24);
    static constexpr char kHeader[] = "allocation:\n";
    [[maybe_unused]] ssize_t written = write(STDERR_FILENO, kHeader, sizeof kHeader - 1);
    backtrace_symbols_fd(frames, n, STDERR_FILENO);
    t_inTrace = false;
}

inline void* Allocate(std::size_t size) {
    Note();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

inline void* AllocateAligned(std::size_t size, std::align_val_t align) {
    Note();
    const std::size_t a = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a multiple of the alignment.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}

}  // namespace counting_allocator

void* operator new(std::size_t size) { return counting_allocator::Allocate(size); }
void* operator new[](std::size_t size) { return counting_allocator::Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    counting_allocator::Note();
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    counting_allocator::Note();
    return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t align) { return counting_allocator::AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) {
    return counting_allocator::AllocateAligned(size, align);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
