#pragma once
// A fixed set of voices summed into one mono stream, through a limiter so that overlapping
// sounds never clip. Mix runs on one thread at a time (the device's callback, or the game's
// thread when it renders the mix itself) and neither allocates nor locks: requests arrive through
// the command queue and take effect at the start of the next Mix.

#include <array>
#include <cstdint>

#include "engine/audio/PlayCommandQueue.h"

namespace engine {

class AudioMixer {
public:
    static constexpr int kVoices = 16;
    // Starts of one clip closer together than this are one sound (two fists landing at once).
    static constexpr int kMergeSamples = 5 * 44100 / 1000;
    // The loudest the limiter lets the sum reach.
    static constexpr float kCeiling = 0.89f;

    // Game's thread. False when the request could not be queued.
    bool Play(const AudioClip& clip, float gain) {
        return _commands.Push({PlayCommand::Kind::Play, &clip, gain});
    }
    bool StopAll() { return _commands.Push({PlayCommand::Kind::StopAll, nullptr, 0}); }

    // Mixing thread: writes `count` samples.
    void Mix(float* out, int count);
    // Mixing thread, or with the mixing thread stopped: silence and a limiter at rest.
    void Clear();
    int ActiveVoices() const;

private:
    struct Voice {
        const AudioClip* clip = nullptr;
        uint32_t position = 0;
        float gain = 0;
    };
    void Start(const AudioClip& clip, float gain);

    PlayCommandQueue _commands;
    std::array<Voice, kVoices> _voices{};
    float _limiterGain = 1;
};

}  // namespace engine
