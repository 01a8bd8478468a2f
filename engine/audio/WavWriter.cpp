/*
 * Streams float samples to disk as 16-bit mono PCM behind a 44-byte header that is written twice.
 * Open writes it with a data length of zero, Write appends converted samples and counts them, and
 * Close seeks back to put in the final sizes. A failed write does not stop the caller: _failed
 * remembers it until Close reports it.
 */
#include "engine/audio/WavWriter.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace engine {
namespace {
// Shifting out the low byte first gives WAV's little-endian order whatever the host's own.
void Put16(unsigned char* at, uint32_t v) {
    at[0] = uint8_t(v);
    at[1] = uint8_t(v >> 8);
}
void Put32(unsigned char* at, uint32_t v) {
    Put16(at, v);
    Put16(at + 2, v >> 16);
}

std::array<unsigned char, 44> Header(int sampleRate, uint32_t dataBytes) {
    std::array<unsigned char, 44> h{};
    std::memcpy(h.data(), "RIFF", 4);
    // The RIFF size leaves out its own tag and size field, 8 of the 44 bytes: 1000 samples make
    // 2000 data bytes and a size of 2036.
    Put32(h.data() + 4, 36 + dataBytes);
    std::memcpy(h.data() + 8, "WAVEfmt ", 8);
    Put32(h.data() + 16, 16);
    Put16(h.data() + 20, 1);  // PCM
    Put16(h.data() + 22, 1);  // mono
    Put32(h.data() + 24, uint32_t(sampleRate));
    Put32(h.data() + 28, uint32_t(sampleRate) * 2);
    Put16(h.data() + 32, 2);
    Put16(h.data() + 34, 16);
    std::memcpy(h.data() + 36, "data", 4);
    Put32(h.data() + 40, dataBytes);
    return h;
}
}  // namespace

// An error found here is lost; call Close first to learn of it.
WavWriter::~WavWriter() {
    std::string ignored;
    Close(ignored);
}

bool WavWriter::Open(const std::filesystem::path& path, int sampleRate, std::string& error) {
    std::string ignored;
    Close(ignored);
    _file = std::fopen(path.c_str(), "wb");
    if (!_file) {
        error = "cannot write '" + path.string() + "': " + std::strerror(errno);
        return false;
    }
    _path = path;
    _samples = 0;
    _failed = false;
    const auto header = Header(sampleRate, 0);
    _failed = std::fwrite(header.data(), 1, header.size(), _file) != header.size();
    _sampleRate = sampleRate;
    return true;
}

void WavWriter::Write(const float* samples, size_t count) {
    if (!_file) return;
    std::array<unsigned char, 2 * 1024> bytes;
    while (count > 0) {
        const size_t n = std::min<size_t>(count, bytes.size() / 2);
        for (size_t i = 0; i < n; ++i) {
            const float s = std::clamp(samples[i], -1.0f, 1.0f);
            // Scaling by 32767 keeps both extremes within int16_t: -1 becomes -32767. Put16 then
            // stores the low 16 bits of the two's complement value.
            Put16(bytes.data() + 2 * i, uint32_t(int16_t(std::lround(s * 32767))));
        }
        if (std::fwrite(bytes.data(), 2, n, _file) != n) _failed = true;
        _samples += n;
        samples += n;
        count -= n;
    }
}

bool WavWriter::Close(std::string& error) {
    if (!_file) return true;
    const auto header = Header(_sampleRate, uint32_t(_samples * 2));
    if (std::fseek(_file, 0, SEEK_SET) != 0 ||
        std::fwrite(header.data(), 1, header.size(), _file) != header.size())
        _failed = true;
    // Closing flushes what stdio still buffers, so it can fail even after every fwrite succeeded.
    if (std::fclose(_file) != 0) _failed = true;
    _file = nullptr;
    if (_failed) error = "writing '" + _path.string() + "' failed";
    return !_failed;
}

}  // namespace engine
