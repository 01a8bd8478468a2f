#pragma once
// Reads back a mono 16-bit PCM WAV file as the game records it, for tests that listen to a run.

#include <filesystem>
#include <optional>
#include <vector>

namespace testing_support {

struct WavSound {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    std::vector<float> samples;  // -1 to 1
};

// Empty when the file is missing or not a PCM WAV file.
std::optional<WavSound> ReadWav(const std::filesystem::path& path);

}  // namespace testing_support
