#pragma once
// The player's preferences: texts, 32-bit integers and floats under string keys, kept in one SQLite
// file (`prefs.sqlite3`) in the player's data folder.
//
// Contracts:
// - Main thread only.
// - A write that has returned is on disk (WAL journal, synchronous commits): killing the process
//   right after loses nothing. Save() additionally folds the journal back into the main file.
// - One key holds one value of one kind. Reading it as another kind returns the caller's default.
// - Until Open() succeeds (and after Close()), the store lives in memory only, so code that reads
//   preferences works in unit tests without a data folder. Open() discards those in-memory values.
// - Expected failures never throw once the store is open: a failed write logs an error naming the
//   key and returns without effect; a failed read returns the default.

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// The data folder cannot be created or written, or an existing store cannot be opened without
// risking its contents. The application reports it and exits non-zero.
class PrefsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Prefs {
public:
    static constexpr const char* kFileName = "prefs.sqlite3";
    static constexpr const char* kDataDirEnv = "RAGDOLL_DUEL_DATA_DIR";

    // The command-line folder if given, else $RAGDOLL_DUEL_DATA_DIR, else $XDG_DATA_HOME/ragdoll-duel,
    // else $HOME/.local/share/ragdoll-duel. Throws PrefsError when none of them can be found.
    static std::filesystem::path ResolveDataDir(
        const std::optional<std::filesystem::path>& commandLineOverride);

    // Opens <dataDir>/prefs.sqlite3, creating both if needed, and closes any store already open.
    // A file that is not a valid store (not a database, damaged, or with any schema but ours) is
    // renamed to prefs.sqlite3.corrupt-<UTC time> (with its -wal/-shm companions), a warning names
    // both paths, and the store starts empty.
    // Throws PrefsError if the folder cannot be created or written, or if the store or one of its
    // companions cannot be read or written for any other reason (a full disk, permissions, a lock
    // held too long by another copy of the game); the file is then left as it is and the store is
    // closed.
    static void Open(const std::filesystem::path& dataDir);
    static void Close();
    // True while a file store is open (the in-memory fallback does not count).
    static bool IsOpen();
    // The open store's file, or an empty path.
    static std::filesystem::path FilePath();

    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Checkpoints the journal into the main file. Writes are already durable without it.
    static void Save();

    // Called after each change that reached the file store (a write, a delete, a checkpoint, the
    // store opened): where the files themselves do not outlive the page (the browser's memory file
    // system), the listener copies them to storage that does. Changes to the in-memory store and
    // failed writes do not call it.
    using CommitListener = std::function<void()>;
    static void SetCommitListener(CommitListener listener);
};

}  // namespace engine
