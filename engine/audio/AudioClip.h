#pragma once
// A sound held whole in memory: mono samples from -1 to 1 at the mixer's rate. Clips are made
// before they are played and must outlive every voice playing them (the mixer keeps a pointer).

#include <vector>

namespace engine {

struct AudioClip {
    static constexpr int kSampleRate = 44100;
    std::vector<float> samples;

    float Seconds() const { return float(samples.size()) / kSampleRate; }
};

}  // namespace engine
