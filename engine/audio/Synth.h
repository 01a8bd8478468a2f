#pragma once
// Sounds made in code: tones swept in pitch and filtered noise swept in colour, each shaped by an
// envelope and added into a clip, so a game can build its effects at start-up instead of shipping
// sound files. The noise has its own generator: making sounds draws nothing from the game's
// random numbers.

#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace engine::synth {

// Linear rise over `attack`, level held for `hold`, then an exponential fall to silence over
// `decay` (all seconds).
struct Envelope {
    float attack = 0.005f;
    float hold = 0;
    float decay = 0.2f;
    float At(float t) const;
    float Seconds() const { return attack + hold + decay; }
};

enum class Wave { Sine, Triangle, Square };

struct Tone {
    float start = 0;  // seconds into the clip
    float fromHz = 440;
    float toHz = 440;  // an exponential sweep from fromHz
    float gain = 1;
    Envelope envelope;
    Wave wave = Wave::Sine;
};

struct Noise {
    float start = 0;
    // The filter's centre (band) or corner (low pass), swept exponentially.
    float fromHz = 1000;
    float toHz = 1000;
    float gain = 1;
    Envelope envelope;
    bool band = false;       // false: low pass
    float resonance = 0.7f;  // band width: lower is narrower
    uint32_t seed = 1;
};

// Each adds into the clip, lengthening it as needed.
void Add(AudioClip& clip, const Tone& tone);
void Add(AudioClip& clip, const Noise& noise);
// Scales the clip so its loudest sample is `peak`; a silent clip stays silent.
void Normalize(AudioClip& clip, float peak);

}  // namespace engine::synth
