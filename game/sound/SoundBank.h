#pragma once
// The game's sound effects, synthesised once, on first use, and kept for the program's life (the
// mixer plays them in place). Launches and hits come in a few strengths: a stronger launch is a
// longer, higher whoosh; a stronger hit a louder, brighter thump, and the head a sharper crack.

#include <array>

#include "engine/audio/AudioClip.h"

struct SoundBank {
    static constexpr int kStrengths = 3;

    std::array<engine::AudioClip, kStrengths> launch;
    std::array<engine::AudioClip, kStrengths> bodyHit;
    std::array<engine::AudioClip, kStrengths> headHit;
    engine::AudioClip stun;
    engine::AudioClip shockwave;
    engine::AudioClip enlargedShockwave;
    engine::AudioClip trampoline;
    engine::AudioClip landing;
    engine::AudioClip win;
    engine::AudioClip loss;
    engine::AudioClip button;
    engine::AudioClip moveAccepted;
    engine::AudioClip moveRejected;

    static const SoundBank& Get();
    // The variant for a strength from 0 to 1.
    static int StrengthIndex(float strength);
};
