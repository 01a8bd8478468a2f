/*
 * Streams a run to one file in a fixed call order: Open, Begin, Frame as input arrives, End. Begin
 * keeps the header because Frame needs it for the canvas units.
 */
#include "content/replay/ReplayRecorder.h"

#include <cerrno>
#include <cstring>

#include "engine/time/Time.h"

namespace content {

bool ReplayRecorder::Open(const std::filesystem::path& path, std::string& error) {
    _out.open(path, std::ios::binary | std::ios::trunc);
    if (!_out) {
        error.assign("cannot write ")
            .append(path.string())
            .append(" (")
            .append(std::strerror(errno))
            .append(")");
        return false;
    }
    return true;
}

void ReplayRecorder::Begin(const ReplayHeader& header) {
    _header = header;
    ReplayFile::WriteHeader(_out, header);
    _out.flush();
}

void ReplayRecorder::Frame(const engine::InputSystem::State& input) {
    // A frame without input writes nothing, so frame numbers in the file may jump; End's line
    // still gives the full length.
    if (input.events.empty() && input.keyChanges.empty()) return;
    ReplayFile::WriteFrame(
        _out, ReplayFile::FromInput(engine::Time::frameCount(), input.events, input.keyChanges, _header));
    _out.flush();
}

void ReplayRecorder::End(int endFrame, uint64_t endHash) {
    ReplayFile::WriteEnd(_out, endFrame, endHash);
    _out.flush();
}

}  // namespace content
