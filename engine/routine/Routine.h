#pragma once
// Routines: C++20 coroutines that wait and continue once per frame.
//
//   Routine Blink(Sprite& s) {
//       for (;;) { s.Toggle(); co_await WaitForSeconds(0.5f); }
//   }
//   StartCoroutine(Blink(sprite));
//
// A routine may co_await: WaitForSeconds (scaled time), WaitForSecondsRealtime (unscaled),
// NextFrame{}, WaitUntil(predicate), WaitWhile(predicate), or another Routine (it runs at once,
// and the caller goes on in the frame the inner routine ends). Routines run only when started on a
// Behaviour; they stop by handle, with StopAllCoroutines, or when the behaviour is destroyed.
//
// NOTE: g++ 12 destroys a temporary awaitable that holds a capturing lambda twice when it is
// written inside the co_await (`co_await WaitUntil([&] { ... })`). Name it first:
//   WaitUntil ready([&] { return done; });
//   co_await ready;

// The browser build's library has these names from engine/compat/LibcxxCompat.h instead.
#if __has_include(<coroutine>)
#include <coroutine>
#endif
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

using RoutineHandle = uint64_t;

struct RoutineWait {
    enum class Kind { Now, NextFrame, ScaledTime, RealTime, Until, While };
    Kind kind = Kind::Now;
    int frame = 0;            // the frame in which the routine suspended
    double deadline = 0;      // for the two timed waits
    bool onFixedClock = false;  // a scaled wait set in a fixed step runs to the fixed-step time
    std::function<bool()> predicate;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::coroutine_handle<promise_type> child;   // the inner routine being awaited, if any
        std::coroutine_handle<promise_type> parent;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Frames come from blocks kept by size: a routine started per event (a hit's window)
        // allocates nothing once one of its size has come and gone.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            _handle = std::exchange(o._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool IsValid() const { return bool(_handle); }
    bool IsDone() const { return !_handle || _handle.done(); }
    Handle Release() { return std::exchange(_handle, {}); }
    // A routine cannot be rewound.
    [[noreturn]] void Reset();

    // Awaiting a routine runs it as a nested step of the awaiting one.
    struct Awaiter {
        Handle inner;
        bool await_ready() const noexcept { return !inner || inner.done(); }
        void await_suspend(Handle outer) noexcept {
            outer.promise().child = inner;
            outer.promise().wait = {};
            inner.promise().parent = outer;
        }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() & noexcept { return {_handle}; }
    Awaiter operator co_await() && noexcept { return {_handle}; }

private:
    void Destroy() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

// The awaitable waits. Each records, on suspension, what must hold before the routine goes on.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> predicate;
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return !predicate(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Runs started routines. One per world; the frame loop calls ResumeAll once per frame.
class RoutineRunner {
public:
    RoutineHandle Start(const void* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAllOf(const void* owner);
    void StopAll();
    void ResumeAll();
    size_t ActiveCount() const;
    ~RoutineRunner() { StopAll(); }

private:
    struct Task {
        RoutineHandle id;
        const void* owner;
        Routine::Handle root;
        bool stopped = false;
    };
    // Resumes the task's innermost routine while its wait holds; returns false once it ended.
    bool Advance(Task& task);
    std::vector<Task> _tasks;
    RoutineHandle _nextId = 1;
    int _resuming = 0;
};

}  // namespace engine
