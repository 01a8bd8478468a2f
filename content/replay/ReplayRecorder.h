#pragma once
// ReplayRecorder: writes a replay file as the run goes. The header once the run has started (the
// level and the screen are known then), each frame's input as the input system receives it (the
// sink), and the end line last. Every line is flushed at once: a run that dies leaves what it did
// in the file, which then reads as cut short.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/replay/ReplayFile.h"
#include "engine/input/InputSystem.h"

namespace content {

class ReplayRecorder {
public:
    // Opens (truncates) the file; false with `error` set when it cannot be written.
    bool Open(const std::filesystem::path& path, std::string& error);
    void Begin(const ReplayHeader& header);
    // The input system's sink.
    void Frame(const engine::InputSystem::State& input);
    void End(int endFrame, uint64_t endHash);
    // False once a write failed.
    bool good() const { return bool(_out); }

private:
    std::ofstream _out;
    ReplayHeader _header;
};

}  // namespace content
