/*
 * Prints the level list as a table, followed by the start of the repeat sequence and the files
 * that were left out. The rows come from LevelFile::ReadFolder with the tutorial put in front, so
 * a row's position is its level index. The sequence is generated by the game's own
 * LevelDataProvider, and its numbers are looked up in the same rows.
 */
#include "content/levels/LevelList.h"

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "content/levels/LevelFile.h"
#include "content/levels/TutorialLevel.h"
#include "game/flow/LevelDataProvider.h"

namespace content {

// A folder that cannot be listed returns 1 before anything is written to out. Files that were left
// out do not change the status, which stays 0.
int WriteLevelList(const std::filesystem::path& folder, std::ostream& out, std::ostream& err) {
    LevelFolder read = LevelFile::ReadFolder(folder);
    if (!read.folderError.empty()) {
        err << read.folderError << '\n';
        return 1;
    }
    // Index 0 is the tutorial, built in code; the files follow, as the main scene adds them.
    struct Row {
        std::string file, name;
    };
    std::vector<Row> rows{{"(built in)", kTutorialLevelName}};
    for (const LevelDefinition& level : read.levels) rows.push_back({level.file, level.name});
    size_t fileWidth = 0;
    for (const Row& row : rows) fileWidth = std::max(fileWidth, row.file.size());

    out << fmt::format("Levels in {}:\n", folder.string());
    // The inner braces take fileWidth as the column's width, so the names line up after the
    // longest file name.
    for (size_t i = 0; i < rows.size(); ++i)
        out << fmt::format("  {:>3}  {:<{}}  {}\n", i, rows[i].file, fileWidth, rows[i].name);

    // The sequence as the game's provider builds it, from the same seed.
    const int n = int(rows.size());
    // The sequence draws from levels 1 to n - 1, a range that is empty when the tutorial stands
    // alone.
    if (n < 2) {
        out << "No repeat sequence past the list: it needs at least two levels.\n";
    } else {
        LevelDataProvider provider;
        // Empty entries stand for the levels; the names printed below come from rows.
        for (int i = 0; i < n; ++i) provider._levelData.Add({});
        provider.Generate();
        out << fmt::format(
            "From index {} on, index i plays entry i mod {} of a fixed sequence of levels 1 to {} (seeded "
            "with 2); "
            "its first {} entries:\n",
            n, LevelDataProvider::kRandomLevelCount, n - 1, kListedRepeatEntries);
        for (int k = 0; k < kListedRepeatEntries; ++k) {
            // The value is an index into rows: 1 is the first level file, since 0 is the tutorial.
            const int level = provider._randomLevels[size_t(k)];
            out << fmt::format("  [{:>2}] {:>3}  {}\n", k, level, rows[size_t(level)].name);
        }
    }

    if (!read.leftOut.empty()) {
        out << "Left out:\n";
        for (const auto& file : read.leftOut) out << fmt::format("  {}: {}\n", file.file, file.reason);
    }
    return 0;
}

}  // namespace content
