#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {
// The limiter recovers over about 80 ms after a peak pulled it down.
constexpr float kRelease = 1.0f / (0.08f * AudioClip::kSampleRate);
}  // namespace

void AudioMixer::Start(const AudioClip& clip, float gain) {
    if (clip.samples.empty() || gain <= 0) return;
    for (Voice& v : _voices)
        if (v.clip == &clip && v.position < uint32_t(kMergeSamples)) {
            v.gain = std::max(v.gain, gain);
            return;
        }
    // A free voice, or else the one furthest through its sound: its end is the least missed.
    Voice* chosen = &_voices[0];
    for (Voice& v : _voices) {
        if (!v.clip) {
            chosen = &v;
            break;
        }
        if (chosen->clip && v.position > chosen->position) chosen = &v;
    }
    *chosen = {&clip, 0, gain};
}

void AudioMixer::Mix(float* out, int count) {
    PlayCommand command;
    while (_commands.Pop(command)) {
        if (command.kind == PlayCommand::Kind::StopAll)
            for (Voice& v : _voices) v = {};
        else if (command.clip)
            Start(*command.clip, command.gain);
    }
    std::fill(out, out + count, 0.0f);
    for (Voice& v : _voices) {
        if (!v.clip) continue;
        const auto& samples = v.clip->samples;
        const int n = int(std::min<size_t>(size_t(count), samples.size() - v.position));
        const float* from = samples.data() + v.position;
        for (int i = 0; i < n; ++i) out[i] += from[i] * v.gain;
        v.position += uint32_t(n);
        if (v.position >= samples.size()) v = {};
    }
    for (int i = 0; i < count; ++i) {
        // Recovering first, then pulled down at once by a peak: no sample passes the ceiling.
        const float level = std::abs(out[i]);
        _limiterGain = std::min(1.0f, _limiterGain + kRelease);
        if (level * _limiterGain > kCeiling) _limiterGain = kCeiling / level;
        out[i] = std::clamp(out[i] * _limiterGain, -1.0f, 1.0f);
    }
}

void AudioMixer::Clear() {
    PlayCommand command;
    while (_commands.Pop(command)) {
    }
    for (Voice& v : _voices) v = {};
    _limiterGain = 1;
}

int AudioMixer::ActiveVoices() const {
    return int(
        std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.clip != nullptr; }));
}

}  // namespace engine
