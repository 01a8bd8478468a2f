/*
 * Reads a 16-bit PCM WAV file into float samples by walking its chunks up to the first data chunk,
 * and returns nullopt for a file it cannot open, parse or support.
 */
#include "tests/support/WavFile.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace testing_support {
namespace {
// Little-endian: the last byte is taken first, so 44 AC becomes 0xAC44 = 44100. The caller must
// make sure the bytes exist.
uint32_t Get(const std::vector<unsigned char>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + size_t(i)];
    return v;
}
}  // namespace

std::optional<WavSound> ReadWav(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    WavSound sound;
    bool format = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        const uint32_t size = Get(b, at + 4, 4);
        const size_t body = at + 8;
        if (body + size > b.size()) return std::nullopt;
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && size >= 16) {
            if (Get(b, body, 2) != 1) return std::nullopt;
            sound.channels = int(Get(b, body + 2, 2));
            sound.sampleRate = int(Get(b, body + 4, 4));
            sound.bitsPerSample = int(Get(b, body + 14, 2));
            format = true;
        } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
            // The samples cannot be decoded before the format is known, so fmt has to come first.
            if (!format || sound.bitsPerSample != 16) return std::nullopt;
            sound.samples.reserve(size / 2);
            // Dividing by 32768 maps −32768 to −1. An odd last byte is dropped.
            for (size_t i = 0; i + 1 < size; i += 2)
                sound.samples.push_back(float(int16_t(Get(b, body + i, 2))) / 32768.0f);
            return sound;
        }
        // Chunks are padded to even length: a size of 5 advances by 6.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

}  // namespace testing_support
