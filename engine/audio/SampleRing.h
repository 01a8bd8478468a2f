#pragma once
// A fixed ring of samples from one producer thread to one consumer thread: the audio device's
// output copied back to the game's thread, which writes it to a file. Sized once, on the game's
// thread; pushing and popping neither allocate nor lock.

#include <atomic>
#include <cstddef>
#include <vector>

namespace engine {

class SampleRing {
public:
    explicit SampleRing(size_t capacity) : _samples(capacity + 1) {}

    // Producer: returns how many fitted; the rest is dropped.
    size_t Push(const float* from, size_t count) {
        size_t head = _head.load(std::memory_order_relaxed);
        const size_t tail = _tail.load(std::memory_order_acquire);
        const size_t n = _samples.size();
        const size_t room = (tail + n - head - 1) % n;
        const size_t pushed = count < room ? count : room;
        for (size_t i = 0; i < pushed; ++i) {
            _samples[head] = from[i];
            head = head + 1 == n ? 0 : head + 1;
        }
        _head.store(head, std::memory_order_release);
        return pushed;
    }
    // Consumer: returns how many were taken.
    size_t Pop(float* to, size_t most) {
        size_t tail = _tail.load(std::memory_order_relaxed);
        const size_t head = _head.load(std::memory_order_acquire);
        const size_t n = _samples.size();
        size_t taken = 0;
        while (tail != head && taken < most) {
            to[taken++] = _samples[tail];
            tail = tail + 1 == n ? 0 : tail + 1;
        }
        _tail.store(tail, std::memory_order_release);
        return taken;
    }

private:
    std::vector<float> _samples;
    std::atomic<size_t> _head{0};
    std::atomic<size_t> _tail{0};
};

}  // namespace engine
