#pragma once
// The placement tags recorded by event distribution.

namespace KelvoGames::Analytics {

struct DistributionPlacements {
    static constexpr const char* None = "None";  // read back for a position outside the window
    static constexpr const char* LvlSrt = "LvlSrt";
    static constexpr const char* LvlCpl = "LvlCpl";
    static constexpr const char* LvlFl = "LvlFl";
    static constexpr const char* Rv = "Rv";
    static constexpr const char* Fs = "Fs";
};

}  // namespace KelvoGames::Analytics
