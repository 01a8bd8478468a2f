#pragma once
// Reading level files. A file is one JSON object:
//
//   {
//     "name": "Open Field",
//     "player": { "spawn": [-5, -10] },
//     "enemy":  { "spawn": [5, -10] },
//     "pieces": [
//       { "kind": "ground", "position": [0, -14.85], "size": [40, 2] },
//       { "kind": "obstacle", "position": [0, -4], "size": [2, 2], "rotation": 45 },
//       { "kind": "trampoline", "position": [-6, -13.4], "size": [3, 0.6] },
//       { "kind": "platform", "position": [4, 0], "size": [4, 0.5],
//         "move": { "to": [4, 4], "duration": 2 }, "rotate": { "to": 30, "duration": 3 } },
//       { "kind": "scenery", "position": [0, 6], "size": [3, 3], "color": "#3A6EA5" }
//     ],
//     "tuning": { "enemyHealth": 10 },
//     "palette": { "skyTop": "#4F8FD8", "skyBottom": "#CDE8F2", "far": "#9FC6D6", "near": "#5E9A8C",
//                  "skyline": "hills" }
//   }
//
// Kinds: ground, wall, obstacle, trampoline, platform (the only kind that may move), scenery
// (drawn only, no collider). "palette" (optional) colours the backdrop: the sky from "skyTop" down
// to "skyBottom" at the horizon, the far hills ("far") and the nearer skyline ("near"), which is
// rolling hills or, with "skyline": "city", a row of buildings; without it the level takes one of
// the built-in palettes. The ground's colour is its piece's "color". The four colours are needed
// once "palette" is there; "skyline" may be left out (hills). Every field is checked: an unknown
// kind or field, a missing field, a wrong type or an out-of-range value rejects the whole file
// with a message naming the file, the field (as a path such as pieces[2].size or palette.far) and
// the reason.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "content/levels/LevelDefinition.h"

namespace content {

struct LevelFileResult {
    std::optional<LevelDefinition> level;
    // Set when level is empty: the message line ("LEVELS: <file>: <reason>") and its reason alone.
    std::string error;
    std::string reason;
};

// A level folder as read: the files that load, in file-name order, and those left out.
struct LevelFolder {
    struct LeftOut {
        std::string file;
        std::string reason;
    };
    std::vector<LevelDefinition> levels;
    std::vector<LeftOut> leftOut;
    std::string folderError;  // set when the folder cannot be listed
};

class LevelFile {
public:
    // Known tuning names with their allowed ranges: "playerHealth" and "enemyHealth" replace a
    // fighter's starting health before the level's bonus (the fighter's maximum is 15);
    // "enemyPlanSeconds" is the enemy's average wait before each launch (2 by default, drawn
    // within a quarter either side).
    struct TuningRange {
        const char* name;
        float min, max;
    };
    static const std::vector<TuningRange>& KnownTuning();

    // Half extent of the play area in x and y: positions beyond it are out of range.
    static constexpr float kMaxCoordinate = 40.0f;

    static LevelFileResult Parse(const std::string& text, const std::string& fileName);
    static LevelFileResult Load(const std::filesystem::path& path);
    // Every *.json in the folder, sorted by file name. Bad files are reported (one error line each)
    // and left out; the rest load.
    static std::vector<LevelDefinition> LoadFolder(const std::filesystem::path& folder);
    // As LoadFolder, reporting nothing: the caller gets the files left out and why.
    static LevelFolder ReadFolder(const std::filesystem::path& folder);
    // The folder of the shipped levels.
    static std::filesystem::path ShippedFolder();
};

}  // namespace content
