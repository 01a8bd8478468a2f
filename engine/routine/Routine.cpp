/*
 * Drives coroutines from one call per frame, each started one kept as a task that owns its root
 * frame. Suspending on a wait only records a condition in the promise; the runner later tests it
 * and resumes the innermost coroutine of the chain once it holds. A finished inner coroutine hands
 * control back to its awaiter within the same pass. Stopping during a resume only marks the task,
 * because its frame may be executing; destruction waits until no resume is in progress. Coroutine
 * frames are recycled through free lists kept by size.
 */
#include "engine/routine/Routine.h"

#include <algorithm>
#include <exception>

#include "engine/core/Exceptions.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {

// Returning normally takes the coroutine to its final suspend point, so the runner sees it as done
// and an awaiting routine carries on as after a normal end.
void Routine::promise_type::unhandled_exception() {
    // A routine that throws ends; the error is reported like any other failure of a running game.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(std::string("ROUTINE: a routine ended with an error: ") + e.what());
    } catch (...) {
        Log::Error("ROUTINE: a routine ended with an unknown error");
    }
}

void Routine::Reset() { throw NotSupportedException(); }

namespace {
// Freed frames by size class, for the main thread that runs routines. Never destroyed, so that a
// routine ending while the program exits still has somewhere to go.
constexpr std::size_t kFrameGrain = 64;
constexpr std::size_t kLargestKeptFrame = 4096;
std::vector<std::vector<void*>>& FreeFrames() {
    // The lists run from 0 to 64, since a frame of exactly 4096 bytes falls in class 64.
    static auto* frames = new std::vector<std::vector<void*>>(kLargestKeptFrame / kFrameGrain + 1);
    return *frames;
}
std::size_t FrameClass(std::size_t size) { return (size + kFrameGrain - 1) / kFrameGrain; }
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    if (size > kLargestKeptFrame) return ::operator new(size);
    std::vector<void*>& kept = FreeFrames()[FrameClass(size)];
    // A new block gets the full size of its class, so that any later frame of that class fits: 100
    // bytes is class 2 and takes 128.
    if (kept.empty()) return ::operator new(FrameClass(size) * kFrameGrain);
    void* frame = kept.back();
    kept.pop_back();
    return frame;
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    if (size > kLargestKeptFrame) return ::operator delete(frame);
    std::vector<void*>& kept = FreeFrames()[FrameClass(size)];
    try {
        // Growing the list can throw and this function is noexcept, so the block then goes back to
        // the heap.
        kept.push_back(frame);
    } catch (...) {
        ::operator delete(frame);
    }
}

namespace {
void SetWait(Routine::Handle h, RoutineWait::Kind kind, double deadline = 0, std::function<bool()> p = {}) {
    auto& w = h.promise().wait;
    w.kind = kind;
    // Holds asks for a later frame than this one, so even a wait of 0 seconds set in frame 10
    // resumes in frame 11 at the earliest.
    w.frame = Time::frameCount();
    w.deadline = deadline;
    w.onFixedClock = Time::inFixedTimeStep();
    w.predicate = std::move(p);
}

bool Holds(const RoutineWait& w) {
    switch (w.kind) {
        case RoutineWait::Kind::Now: return true;
        case RoutineWait::Kind::NextFrame: return Time::frameCount() > w.frame;
        case RoutineWait::Kind::ScaledTime:
            return Time::frameCount() > w.frame && Time::HasReached(w.deadline, w.onFixedClock);
        case RoutineWait::Kind::RealTime:
            return Time::frameCount() > w.frame && Time::realtimeSinceStartup() >= w.deadline;
        case RoutineWait::Kind::Until: return Time::frameCount() > w.frame && w.predicate();
        case RoutineWait::Kind::While: return Time::frameCount() > w.frame && !w.predicate();
    }
    return true;
}
}  // namespace

void NextFrame::await_suspend(Routine::Handle h) const { SetWait(h, RoutineWait::Kind::NextFrame); }
void WaitForSeconds::await_suspend(Routine::Handle h) const {
    SetWait(h, RoutineWait::Kind::ScaledTime, Time::timeAsDouble() + seconds);
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    SetWait(h, RoutineWait::Kind::RealTime, Time::realtimeSinceStartup() + seconds);
}
void WaitUntil::await_suspend(Routine::Handle h) const { SetWait(h, RoutineWait::Kind::Until, 0, predicate); }
void WaitWhile::await_suspend(Routine::Handle h) const { SetWait(h, RoutineWait::Kind::While, 0, predicate); }

RoutineHandle RoutineRunner::Start(const void* owner, Routine routine) {
    // Ids start at 1, which leaves 0 to say that nothing was started.
    if (!routine.IsValid() || routine.IsDone()) return 0;
    // Release empties the Routine, so from here the frame lives until the runner destroys the
    // root.
    Task task{_nextId++, owner, routine.Release()};
    RoutineHandle id = task.id;
    _tasks.push_back(task);
    // Run up to the first wait now, as a started routine is expected to.
    ++_resuming;
    bool alive = Advance(_tasks.back());
    --_resuming;
    if (!alive) {
        auto it = std::find_if(_tasks.begin(), _tasks.end(), [id](const Task& t) { return t.id == id; });
        if (it != _tasks.end()) {
            it->stopped = true;
            // Inside an outer pass the task stays listed but marked: erasing it would shift the
            // indices ResumeAll is walking.
            if (_resuming == 0) {
                it->root.destroy();
                _tasks.erase(it);
            }
        }
    }
    return id;
}

bool RoutineRunner::Advance(Task& task) {
    // `task` may move while a routine runs (a routine can start others); work on copies.
    const RoutineHandle id = task.id;
    Routine::Handle current = task.root;
    while (current.promise().child) current = current.promise().child;
    for (;;) {
        // A fresh routine carries the default wait, Now, so it is entered at once.
        if (!Holds(current.promise().wait)) return true;
        current.resume();
        auto it = std::find_if(_tasks.begin(), _tasks.end(), [id](const Task& t) { return t.id == id; });
        if (it == _tasks.end() || it->stopped) return false;  // stopped from inside
        if (current.done()) {
            Routine::Handle parent = current.promise().parent;
            if (!parent) return false;
            // The inner routine's frame belongs to the awaiting one; it is freed when that resumes.
            parent.promise().child = {};
            // Back to Now, so the awaiting routine goes on in this same call.
            parent.promise().wait = {};
            current = parent;
            continue;
        }
        if (current.promise().child) {
            current = current.promise().child;
            continue;
        }
    }
}

void RoutineRunner::Stop(RoutineHandle handle) {
    for (size_t i = 0; i < _tasks.size(); ++i) {
        if (_tasks[i].id != handle || _tasks[i].stopped) continue;
        _tasks[i].stopped = true;
        if (_resuming == 0) {
            _tasks[i].root.destroy();
            _tasks.erase(_tasks.begin() + long(i));
        }
        return;
    }
}

void RoutineRunner::StopAllOf(const void* owner) {
    // Ids are gathered first because Stop may erase from the list being walked.
    std::vector<RoutineHandle> ids;
    for (const Task& t : _tasks)
        if (t.owner == owner && !t.stopped) ids.push_back(t.id);
    for (RoutineHandle id : ids) Stop(id);
}

void RoutineRunner::StopAll() {
    for (auto& t : _tasks) t.stopped = true;
    if (_resuming == 0) {
        for (auto& t : _tasks) t.root.destroy();
        _tasks.clear();
    }
}

void RoutineRunner::ResumeAll() {
    ++_resuming;
    // Routines started during this pass are appended and wait for their first wait to hold.
    const size_t count = _tasks.size();
    for (size_t i = 0; i < count && i < _tasks.size(); ++i) {
        if (_tasks[i].stopped) continue;
        // Nothing is erased while `_resuming` is above 0, so index i still names the same task
        // after Advance, even if the list grew.
        if (!Advance(_tasks[i])) _tasks[i].stopped = true;
    }
    --_resuming;
    if (_resuming == 0) {
        // Erasing a Task does not free its coroutine, so the frames are destroyed first.
        for (auto& t : _tasks)
            if (t.stopped) t.root.destroy();
        std::erase_if(_tasks, [](const Task& t) { return t.stopped; });
    }
}

// Tasks marked as stopped but not yet swept are left out.
size_t RoutineRunner::ActiveCount() const {
    return size_t(std::count_if(_tasks.begin(), _tasks.end(), [](const Task& t) { return !t.stopped; }));
}

}  // namespace engine
