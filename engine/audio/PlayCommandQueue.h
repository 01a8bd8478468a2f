#pragma once
// The way play requests reach the mixer: a fixed ring written by the game's thread and read by
// the one thread that mixes (the audio device's, or the game's own when there is no device). No
// locks and no allocation; when the ring is full the request is dropped, as a voice would be.

#include <array>
#include <atomic>
#include <cstddef>

namespace engine {

struct AudioClip;

struct PlayCommand {
    enum class Kind { Play, StopAll };
    Kind kind = Kind::Play;
    const AudioClip* clip = nullptr;
    float gain = 1;
};

class PlayCommandQueue {
public:
    static constexpr size_t kCapacity = 64;

    // Writer side only.
    bool Push(const PlayCommand& command) {
        const size_t head = _head.load(std::memory_order_relaxed);
        const size_t next = (head + 1) % kCapacity;
        if (next == _tail.load(std::memory_order_acquire)) return false;
        _slots[head] = command;
        _head.store(next, std::memory_order_release);
        return true;
    }
    // Reader side only.
    bool Pop(PlayCommand& command) {
        const size_t tail = _tail.load(std::memory_order_relaxed);
        if (tail == _head.load(std::memory_order_acquire)) return false;
        command = _slots[tail];
        _tail.store((tail + 1) % kCapacity, std::memory_order_release);
        return true;
    }

private:
    std::array<PlayCommand, kCapacity> _slots{};
    std::atomic<size_t> _head{0};
    std::atomic<size_t> _tail{0};
};

}  // namespace engine
