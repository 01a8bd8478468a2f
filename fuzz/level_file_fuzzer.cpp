// libFuzzer target: any text given to the level file reader is either a level or one clear error,
// never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <string>

#include "content/levels/LevelFile.h"
#include "engine/log/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetConsoleEnabled(false), true);
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    content::LevelFileResult result = content::LevelFile::Parse(text, "fuzz.json");
    if (!result.level && result.error.empty()) __builtin_trap();  // a rejection must say why
    return 0;
}
