#pragma once
// Writes a mono 16-bit PCM WAV file as the samples come; the header's sizes are filled in on
// Close, so a file cut short by a crash still opens, at its header's length of zero.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace engine {

class WavWriter {
public:
    WavWriter() = default;
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;
    ~WavWriter();

    // False, with the reason in `error`, when the file cannot be created.
    bool Open(const std::filesystem::path& path, int sampleRate, std::string& error);
    // Samples from -1 to 1; louder ones are clipped.
    void Write(const float* samples, size_t count);
    // False, with the reason, when any write failed.
    bool Close(std::string& error);
    bool IsOpen() const { return _file != nullptr; }
    uint64_t SamplesWritten() const { return _samples; }

private:
    std::FILE* _file = nullptr;
    std::filesystem::path _path;
    uint64_t _samples = 0;
    int _sampleRate = 0;
    bool _failed = false;
};

}  // namespace engine
