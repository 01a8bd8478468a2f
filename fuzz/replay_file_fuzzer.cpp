// libFuzzer target: any bytes given to the replay reader are either a replay or one refusal with
// its line and reason, never a crash; a replay that reads writes back to text that reads to the
// same replay, and its input comes back to the same pixels through the input system's frames.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <variant>

#include "content/replay/ReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto read = content::ReplayFile::Parse(text);
    if (auto* fault = std::get_if<content::ReplayFault>(&read)) {
        if (fault->what.empty() || fault->line < 0) __builtin_trap();  // a refusal must say why and where
        return 0;
    }
    const content::Replay& replay = std::get<content::Replay>(read);
    std::ostringstream out;
    content::ReplayFile::Write(out, replay);
    auto again = content::ReplayFile::Parse(out.str());
    if (!std::holds_alternative<content::Replay>(again) || std::get<content::Replay>(again) != replay)
        __builtin_trap();
    // Recorded pixels turned into canvas units and back are the same bits.
    for (const engine::RecordedFrame& f : content::ReplayFile::ToRecordedInput(replay))
        for (const engine::PointerEvent& e : f.pointers) {
            const float x = content::ReplayFile::ToScreen(
                content::ReplayFile::ToCanvas(e.position.x, replay.header), replay.header);
            if (std::bit_cast<uint32_t>(x) != std::bit_cast<uint32_t>(e.position.x)) __builtin_trap();
        }
    return 0;
}
