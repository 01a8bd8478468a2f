#pragma once
#include <cstdint>

namespace KelvoGames {

// How serious a logged message is; decides the level it reaches the platform log at.
enum class Priority : int32_t {
    Info = 0,
    Warning = 1,
    Error = 2,
    FatalError = 3,
};

}  // namespace KelvoGames
