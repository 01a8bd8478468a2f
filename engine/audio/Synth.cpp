/*
 * Renders tones and filtered noise into a clip, sample by sample. Both Add overloads get their
 * window from Span, which lengthens the clip with silence, then add a waveform or filter output
 * scaled by gain and Envelope::At, so overlapping sounds sum. Nothing here limits that sum:
 * Normalize sets the peak, and an Add after it can raise the peak again.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::synth {
namespace {
constexpr float kRate = float(AudioClip::kSampleRate);
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
// The decay reaches -60 dB at its end.
constexpr float kDecayDepth = 6.9f;

// The pointer holds only until the clip is next resized. A start of 0.5 s lasting 0.25 s gives
// first = 22050 and count = 11025, so the clip grows to at least 33075 samples.
float* Span(AudioClip& clip, float start, float seconds, int& count) {
    const size_t first = size_t(std::max(0.0f, start) * kRate);
    count = int(seconds * kRate);
    if (clip.samples.size() < first + size_t(count)) clip.samples.resize(first + size_t(count), 0.0f);
    return clip.samples.data() + first;
}

// Equal steps of progress multiply the pitch equally: 200 to 800 Hz is at 400 halfway. Both ends
// must be above zero.
float Sweep(float from, float to, float progress) {
    return from * std::pow(to / from, progress);
}

float Shape(Wave wave, float phase) {
    switch (wave) {
        case Wave::Triangle:
            return 1 - 4 * std::abs(phase - 0.5f);
        case Wave::Square:
            return phase < 0.5f ? 0.6f : -0.6f;
        case Wave::Sine:
        default:
            return std::sin(kTwoPi * phase);
    }
}
}  // namespace

// A zero attack or decay returns before its division. The linear factor takes the last thousandth
// of the exponential down to exactly zero, so the end does not click.
float Envelope::At(float t) const {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    t -= attack;
    if (t < hold) return 1;
    t -= hold;
    if (t >= decay) return 0;
    return std::exp(-kDecayDepth * t / decay) * (1 - t / decay);
}

void Add(AudioClip& clip, const Tone& tone) {
    int count = 0;
    float* out = Span(clip, tone.start, tone.envelope.Seconds(), count);
    float phase = 0;
    for (int i = 0; i < count; ++i) {
        const float progress = float(i) / float(std::max(1, count - 1));
        out[i] += tone.gain * tone.envelope.At(float(i) / kRate) * Shape(tone.wave, phase);
        // Phase accumulates from the current pitch, so a sweep bends the wave without jumps;
        // wrapping keeps it in the 0 to 1 range Shape expects.
        phase += Sweep(tone.fromHz, tone.toHz, progress) / kRate;
        phase -= std::floor(phase);
    }
}

void Add(AudioClip& clip, const Noise& noise) {
    int count = 0;
    float* out = Span(clip, noise.start, noise.envelope.Seconds(), count);
    // Xorshift never leaves a state of zero, so a zero seed becomes 1.
    uint32_t state = noise.seed ? noise.seed : 1;
    float low = 0, band = 0;
    for (int i = 0; i < count; ++i) {
        // xorshift32: white noise from -1 to 1.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const float white = float(state) / 2147483648.0f - 1;
        // A state-variable filter; its coefficient is kept where the filter stays stable.
        const float progress = float(i) / float(std::max(1, count - 1));
        // The cap of kRate / 6 (7350 Hz) holds f to 2 * sin(pi / 6) = 1.
        const float f = std::min(
            1.2f, 2 * std::sin(std::numbers::pi_v<float> *
                               std::min(Sweep(noise.fromHz, noise.toHz, progress), kRate / 6) / kRate));
        low += f * band;
        const float high = white - low - noise.resonance * band;
        band += f * high;
        out[i] += noise.gain * noise.envelope.At(float(i) / kRate) * (noise.band ? band : low);
    }
}

void Normalize(AudioClip& clip, float peak) {
    float loudest = 0;
    for (float s : clip.samples) loudest = std::max(loudest, std::abs(s));
    if (loudest <= 0) return;
    const float scale = peak / loudest;
    for (float& s : clip.samples) s *= scale;
}

}  // namespace engine::synth
