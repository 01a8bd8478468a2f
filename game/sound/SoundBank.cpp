/*
 * Builds the game's effects in memory from swept tones and noise bursts. The clip functions each
 * start from an empty clip, add their layers and normalise last, so the gains balance layers
 * against each other and the number given to Normalize sets the final level. Build calls them once
 * per effect, or once per strength for launches and hits, and Get keeps the result. StrengthOf and
 * StrengthIndex are two sides of one scale: the first gives the value a variant is built with, the
 * second picks the variant to play.
 */
#include "game/sound/SoundBank.h"

#include <algorithm>

#include "engine/audio/Synth.h"

namespace {
using engine::AudioClip;
using namespace engine::synth;

// Spreads the variants evenly from 0 to 1: with three strengths the indices give 0, 0.5 and 1.
// There must be at least two strengths, or this divides by zero.
float StrengthOf(int index) {
    return float(index) / float(SoundBank::kStrengths - 1);
}

// A noise burst swept up through a band filter: longer and higher when stronger.
AudioClip Whoosh(float s) {
    AudioClip clip;
    // The top of the sweep is 1400 at s = 0, 2700 at 0.5 and 4000 at 1.
    Add(clip, Noise{.fromHz = 450,
                    .toHz = 1400 + 2600 * s,
                    .envelope = {0.05f + 0.07f * s, 0.02f, 0.1f + 0.14f * s},
                    .band = true,
                    .resonance = 0.5f,
                    .seed = 11});
    Normalize(clip, 0.55f + 0.35f * s);
    return clip;
}

// A low thump under a noise click; speed makes it louder and the click brighter.
AudioClip Thump(float s) {
    AudioClip clip;
    Add(clip,
        Tone{.fromHz = 70 + 50 * s, .toHz = 45, .gain = 1, .envelope = {0.002f, 0.01f, 0.13f + 0.07f * s}});
    // The click starts at 2500 for the weakest hit and 6000 for the strongest, while the tone
    // under it starts between 70 and 120.
    Add(clip, Noise{.fromHz = 2500 + 3500 * s,
                    .toHz = 900,
                    .gain = 0.7f,
                    .envelope = {0.001f, 0, 0.03f},
                    .seed = 23});
    Normalize(clip, 0.6f + 0.35f * s);
    return clip;
}

// Higher and shorter than the body's thump, with a bright crack on top.
AudioClip Crack(float s) {
    AudioClip clip;
    // Strength raises only this tone's start, from 320 to 520, and the final level; the noise is
    // the same for all strengths.
    Add(clip, Tone{.fromHz = 320 + 200 * s, .toHz = 140, .gain = 0.8f, .envelope = {0.001f, 0, 0.08f}});
    Add(clip, Noise{.fromHz = 5200,
                    .toHz = 2600,
                    .gain = 1,
                    .envelope = {0.0005f, 0, 0.045f},
                    .band = true,
                    .resonance = 0.4f,
                    .seed = 37});
    Normalize(clip, 0.7f + 0.28f * s);
    return clip;
}

// Dizzy chirps falling away.
AudioClip Stun() {
    AudioClip clip;
    // Start and end pitch of each chirp. The chirps begin 0.09 apart but their envelope values add
    // up to 0.15, so neighbours overlap.
    const float notes[][2] = {{1250, 950}, {1050, 800}, {900, 650}};
    for (int i = 0; i < 3; ++i)
        Add(clip, Tone{.start = 0.09f * float(i),
                       .fromHz = notes[i][0],
                       .toHz = notes[i][1],
                       .gain = 0.6f,
                       .envelope = {0.01f, 0.02f, 0.12f},
                       .wave = Wave::Triangle});
    Normalize(clip, 0.4f);
    return clip;
}

// A larger depth starts the tone lower (95 at 0, 70 at 1) and lengthens both layers; the tone's
// last envelope value grows from 0.4 to 0.75.
AudioClip Boom(float depth) {
    AudioClip clip;
    Add(clip, Tone{.fromHz = 95 - 25 * depth,
                   .toHz = 32,
                   .gain = 1,
                   .envelope = {0.004f, 0.03f, 0.4f + 0.35f * depth}});
    Add(clip, Noise{.fromHz = 500,
                    .toHz = 70,
                    .gain = 1.4f,
                    .envelope = {0.003f, 0.02f, 0.3f + 0.3f * depth},
                    .seed = 41});
    Normalize(clip, 0.6f + 0.3f * depth);
    return clip;
}

AudioClip Spring() {
    AudioClip clip;
    Add(clip, Tone{.fromHz = 170,
                   .toHz = 720,
                   .gain = 1,
                   .envelope = {0.005f, 0.05f, 0.22f},
                   .wave = Wave::Triangle});
    // Twice the first tone's pitch at both ends: a quieter, shorter octave overtone.
    Add(clip, Tone{.fromHz = 340, .toHz = 1440, .gain = 0.3f, .envelope = {0.005f, 0.04f, 0.16f}});
    Normalize(clip, 0.55f);
    return clip;
}

AudioClip Tap() {
    AudioClip clip;
    Add(clip, Tone{.fromHz = 115, .toHz = 70, .gain = 1, .envelope = {0.003f, 0, 0.08f}});
    Add(clip, Noise{.fromHz = 900, .toHz = 400, .gain = 0.6f, .envelope = {0.002f, 0, 0.03f}, .seed = 53});
    // The lowest level in the bank.
    Normalize(clip, 0.15f);
    return clip;
}

// Notes one after another, the last one ringing longer.
AudioClip Arpeggio(std::initializer_list<float> notes, float gap, float bend, float peak) {
    AudioClip clip;
    int i = 0;
    // An empty list gives -1 here and adds no tones.
    const int last = int(notes.size()) - 1;
    for (float hz : notes) {
        // Only the last note bends: a bend of 0.94 takes a final 261.6 down to about 245.9, and 1
        // holds it level.
        const bool final = i == last;
        Add(clip, Tone{.start = gap * float(i),
                       .fromHz = hz,
                       .toHz = final ? hz * bend : hz,
                       .gain = 0.8f,
                       .envelope = {0.006f, 0.04f, final ? 0.5f : 0.2f},
                       .wave = Wave::Triangle});
        // The overtone bends by the same factor as its note, so it still ends an octave above.
        Add(clip, Tone{.start = gap * float(i),
                       .fromHz = 2 * hz,
                       .toHz = final ? 2 * hz * bend : 2 * hz,
                       .gain = 0.15f,
                       .envelope = {0.006f, 0.02f, final ? 0.3f : 0.12f}});
        ++i;
    }
    Normalize(clip, peak);
    return clip;
}

AudioClip Tick() {
    AudioClip clip;
    Add(clip, Tone{.fromHz = 1900, .toHz = 1700, .gain = 1, .envelope = {0.001f, 0, 0.035f}});
    Add(clip, Noise{.fromHz = 6000,
                    .toHz = 6000,
                    .gain = 0.4f,
                    .envelope = {0.0005f, 0, 0.01f},
                    .band = true,
                    .seed = 61});
    Normalize(clip, 0.4f);
    return clip;
}

AudioClip Buzz() {
    AudioClip clip;
    Add(clip,
        Tone{
            .fromHz = 110, .toHz = 100, .gain = 0.5f, .envelope = {0.01f, 0.1f, 0.1f}, .wave = Wave::Square});
    // Lies 6 Hz below the square wave at the start and 4 Hz below at the end, so the pair stays
    // slightly out of tune.
    Add(clip, Tone{.fromHz = 104, .toHz = 96, .gain = 0.6f, .envelope = {0.01f, 0.1f, 0.12f}});
    Normalize(clip, 0.35f);
    return clip;
}

SoundBank Build() {
    SoundBank bank;
    for (int i = 0; i < SoundBank::kStrengths; ++i) {
        bank.launch[i] = Whoosh(StrengthOf(i));
        bank.bodyHit[i] = Thump(StrengthOf(i));
        bank.headHit[i] = Crack(StrengthOf(i));
    }
    bank.stun = Stun();
    bank.shockwave = Boom(0);
    bank.enlargedShockwave = Boom(1);
    bank.trampoline = Spring();
    bank.landing = Tap();
    // C major up; C minor down.
    bank.win = Arpeggio({523.3f, 659.3f, 784.0f, 1046.5f}, 0.09f, 1, 0.6f);
    bank.loss = Arpeggio({392.0f, 311.1f, 261.6f}, 0.15f, 0.94f, 0.55f);
    bank.button = Tick();
    bank.moveAccepted = Arpeggio({659.3f, 987.8f}, 0.06f, 1, 0.45f);
    bank.moveRejected = Buzz();
    return bank;
}
}  // namespace

// The first caller pays for the whole synthesis. C++ initialises a local static once even when
// threads arrive together, and the reference stays valid until the program exits.
const SoundBank& SoundBank::Get() {
    static const SoundBank bank = Build();
    return bank;
}

// Cuts the range into equal thirds: 0.3 gives 0, 0.5 gives 1 and 0.7 gives 2. A strength of
// exactly 1 gives 3 before the clamp, which would be past the end of the arrays.
int SoundBank::StrengthIndex(float strength) {
    return std::clamp(int(strength * kStrengths), 0, kStrengths - 1);
}
