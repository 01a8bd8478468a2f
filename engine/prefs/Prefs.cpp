#include "engine/prefs/Prefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <system_error>

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "engine/prefs/AsideName.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// The one table. Floats are kept as their 32-bit pattern in an integer: SQLite's REAL is a double
// and turns NaN into NULL, so only the bit pattern reads back exactly for every float.
constexpr std::string_view kTable =
    "prefs (key TEXT NOT NULL PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL) WITHOUT ROWID";

std::string CreateTableSql() {
    return fmt::format("CREATE TABLE IF NOT EXISTS {}", kTable);
}
// What sqlite_master holds for our table: SQLite keeps the statement without "IF NOT EXISTS".
std::string StoredTableSql() {
    return fmt::format("CREATE TABLE {}", kTable);
}

constexpr std::string_view kText = "text";
constexpr std::string_view kInt = "int";
constexpr std::string_view kFloat = "float";

// A busy file belongs to another running copy of the game; waiting a little rides out its writes.
constexpr int kBusyTimeoutMs = 2000;

struct Store {
    // Declared first so it is destroyed last: statements must be finalized before the close.
    Database db;
    fs::path file;  // empty for the in-memory store
    Statement get;
    Statement set;
    Statement has;
    Statement remove;
    Statement removeAll;
};

std::unique_ptr<Store> g_store;
Prefs::CommitListener g_commitListener;

void Committed() {
    if (g_commitListener && g_store && !g_store->file.empty()) g_commitListener();
}

// Binds parameters for one execution. Resetting on scope exit matters: a statement left mid-step
// keeps a read transaction open, which blocks checkpoints. Clearing the bindings lets us bind
// caller memory without copying it (SQLITE_STATIC), since nothing outlives this scope.
class Execution {
public:
    explicit Execution(sqlite3_stmt* statement) : _statement(statement) {}
    ~Execution() {
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
    }
    Execution(const Execution&) = delete;
    Execution& operator=(const Execution&) = delete;

    int BindText(int index, std::string_view text) {
        // A null pointer would bind SQL NULL, and an empty string_view may carry one.
        const char* data = text.data() != nullptr ? text.data() : "";
        return sqlite3_bind_text64(_statement, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    int BindInt(int index, std::int64_t value) { return sqlite3_bind_int64(_statement, index, value); }
    int Step() { return sqlite3_step(_statement); }
    sqlite3_stmt* Get() const { return _statement; }

private:
    sqlite3_stmt* _statement;
};

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) return {};
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

struct QueryResult {
    int rc = SQLITE_OK;
    std::string text;  // first column of the first row, empty when there is none
};

QueryResult QueryText(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    QueryResult result;
    result.rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Statement statement(raw);
    if (result.rc != SQLITE_OK) return result;
    const int rc = sqlite3_step(raw);
    if (rc == SQLITE_ROW) {
        result.text = ColumnText(raw, 0);
    } else if (rc != SQLITE_DONE) {
        result.rc = rc;
    }
    return result;
}

// Invalid: not a database, damaged, or not our schema; such a file is moved aside. Unusable: the
// file may well be a good store that cannot be read right now (a full disk, an unreadable -shm,
// another copy of the game holding a lock); it is reported and left where it is.
enum class Verdict { Valid, Empty, Invalid, Unusable };

struct Validation {
    Verdict verdict;
    std::string reason;
};

Validation SqliteFailure(sqlite3* db, int rc) {
    const int primary = rc & 0xff;
    const bool damaged = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
    return {damaged ? Verdict::Invalid : Verdict::Unusable, sqlite3_errmsg(db)};
}

// The schema must be exactly what CreateTableSql() makes: a hand-added trigger, index or view could
// change what a write does, so any other object makes the file foreign.
Validation CheckSchema(sqlite3* db) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_master ORDER BY type, name", -1, &raw,
                                nullptr);
    Statement statement(raw);
    if (rc != SQLITE_OK) return SqliteFailure(db, rc);
    bool found = false;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        const std::string_view type = ColumnText(raw, 0);
        const std::string_view name = ColumnText(raw, 1);
        if (type != "table" || name != "prefs")
            return {Verdict::Invalid, fmt::format("it holds the {} '{}', which is not ours", type, name)};
        if (ColumnText(raw, 2) != StoredTableSql())
            return {Verdict::Invalid, "table 'prefs' is not of our shape"};
        found = true;
    }
    if (rc != SQLITE_DONE) return SqliteFailure(db, rc);
    if (!found) return {Verdict::Invalid, "it has no 'prefs' table"};
    return {Verdict::Valid, {}};
}

Validation Validate(sqlite3* db) {
    // The first real read is where a file of random bytes shows up (SQLITE_NOTADB).
    QueryResult check = QueryText(db, "PRAGMA quick_check");
    if (check.rc != SQLITE_OK) return SqliteFailure(db, check.rc);
    if (check.text != "ok") return {Verdict::Invalid, fmt::format("quick_check reports: {}", check.text)};

    QueryResult objects = QueryText(db, "SELECT count(*) FROM sqlite_master");
    if (objects.rc != SQLITE_OK) return SqliteFailure(db, objects.rc);
    // An empty database (a zero-length file included) is a store that was never written.
    if (objects.text == "0") return {Verdict::Empty, {}};
    return CheckSchema(db);
}

// SQLite's own companion names, so a moved-aside set can still be opened together. A stale
// rollback journal is as dangerous as a stale -wal: SQLite would replay it into the fresh store.
constexpr std::array<const char*, 3> kCompanions{"-wal", "-shm", "-journal"};

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    return fs::path(path.string() + std::string(suffix));
}

fs::path ChooseAsideName(const fs::path& file) {
    return AsideName(file, "corrupt", kCompanions);
}

// Moves the file (if present) and its companions to `aside`. A companion must never stay behind.
void MoveAside(const fs::path& file, const fs::path& aside) {
    std::error_code ec;
    if (PathPresent(file)) {
        fs::rename(file, aside, ec);
        if (ec) {
            throw PrefsError(fmt::format("PREFS: cannot move '{}' aside to '{}': {}", file.string(),
                                         aside.string(), ec.message()));
        }
    }
    for (const char* companion : kCompanions) {
        const fs::path from = WithSuffix(file, companion);
        if (!PathPresent(from)) continue;
        const fs::path to = WithSuffix(aside, companion);
        fs::rename(from, to, ec);
        if (ec) {
            throw PrefsError(fmt::format("PREFS: cannot move '{}' aside to '{}': {}", from.string(),
                                         to.string(), ec.message()));
        }
    }
}

void EnsureWritableFolder(const fs::path& dir) {
    if (dir.empty()) throw PrefsError("PREFS: the data folder path is empty");
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        throw PrefsError(
            fmt::format("PREFS: cannot create the data folder '{}': {}", dir.string(), ec.message()));
    }
    if (!fs::is_directory(dir, ec)) {
        throw PrefsError(fmt::format("PREFS: the data folder '{}' is not a folder", dir.string()));
    }
    // Permission bits alone do not tell (read-only mounts, ACLs): try to create a file. A new name
    // made exclusively, so whatever already lies in the folder (a link to a player's file) is
    // never opened, let alone truncated.
    std::string probe = (dir / ".prefs-write-probe-XXXXXX").string();
    const int fd = ::mkostemp(probe.data(), O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        throw PrefsError(fmt::format("PREFS: cannot write in the data folder '{}': {}", dir.string(),
                                     std::strerror(error)));
    }
    ::close(fd);
    ::unlink(probe.c_str());
}

Database OpenDatabase(const std::string& name, int flags, std::string& error) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    // SQLite hands back a handle even on failure; it still has to be closed.
    Database db(raw);
    if (rc != SQLITE_OK) {
        error = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        return nullptr;
    }
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    sqlite3_extended_result_codes(raw, 1);
    return db;
}

// Returns an empty string on success, else SQLite's message.
std::string Execute(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return {};
    std::string error = message != nullptr ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return error;
}

// Creates the table and the statements kept for the connection's life. Returns SQLite's message
// on failure, an empty string on success.
std::string Prepare(Store& store) {
    if (std::string error = Execute(store.db.get(), CreateTableSql().c_str()); !error.empty()) return error;
    const std::array<std::pair<Statement*, const char*>, 5> statements{{
        {&store.get, "SELECT kind, value FROM prefs WHERE key = ?1"},
        {&store.set, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)"},
        {&store.has, "SELECT 1 FROM prefs WHERE key = ?1"},
        {&store.remove, "DELETE FROM prefs WHERE key = ?1"},
        {&store.removeAll, "DELETE FROM prefs"},
    }};
    for (const auto& [target, sql] : statements) {
        sqlite3_stmt* raw = nullptr;
        const int rc = sqlite3_prepare_v3(store.db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        target->reset(raw);
        if (rc != SQLITE_OK) return sqlite3_errmsg(store.db.get());
    }
    return {};
}

std::unique_ptr<Store> OpenMemoryStore() {
    std::string error;
    auto store = std::make_unique<Store>();
    store->db =
        OpenDatabase(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY, error);
    if (store->db != nullptr) error = Prepare(*store);
    if (!error.empty()) {
        Log::Error(fmt::format("PREFS: cannot create the in-memory store: {}", error));
        return nullptr;
    }
    return store;
}

// Null only if even an in-memory database cannot be made; callers then act as on a failed call.
Store* Current() {
    if (g_store == nullptr) g_store = OpenMemoryStore();
    return g_store.get();
}

[[noreturn]] void ThrowOpenError(const fs::path& file, std::string_view what, std::string_view reason) {
    throw PrefsError(fmt::format("PREFS: cannot {} '{}': {}", what, file.string(), reason));
}

// SQLite quietly reads a file it cannot write, and makes its -wal and -shm with the file's own
// mode, so looking at a read-only store would leave read-only companions behind, and a later run
// could read but never write. Nothing is opened until the store and every companion present can
// be written.
void CheckWritable(const fs::path& file) {
    std::array<fs::path, kCompanions.size() + 1> paths{file};
    for (std::size_t i = 0; i < kCompanions.size(); ++i) paths[i + 1] = WithSuffix(file, kCompanions[i]);
    for (const fs::path& path : paths) {
        if (!PathPresent(path)) continue;
        // No other connection to the store is open here, so closing this descriptor drops no
        // SQLite lock (POSIX locks go with any descriptor of the file).
        const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (fd >= 0) {
            ::close(fd);
            continue;
        }
        const int error = errno;
        throw PrefsError(fmt::format("PREFS: cannot write {}'{}': {}; it is left as it is",
                                     path == file ? "the preference store " : "", path.string(),
                                     std::strerror(error)));
    }
}

// The name SQLite is given: absolute, so that a path starting with "file:" is never read as a URI
// (which would put the store elsewhere, or not on disk at all).
std::string SqliteName(const fs::path& file) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(file, ec);
    if (ec) throw PrefsError(fmt::format("PREFS: cannot resolve '{}': {}", file.string(), ec.message()));
    return absolute.string();
}

std::unique_ptr<Store> OpenFileStore(const fs::path& file) {
    std::string error;
    const int writable = SQLITE_OPEN_READWRITE;
    const std::string name = SqliteName(file);

    if (PathPresent(file)) {
        CheckWritable(file);
        Database existing = OpenDatabase(name, writable, error);
        if (existing != nullptr) {
            // Looking must not change what may be moved aside: no checkpoint into a damaged file
            // on close, and the -wal stays where it is.
            sqlite3_db_config(existing.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            int persist = 1;
            sqlite3_file_control(existing.get(), "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
        }
        Validation validation =
            existing != nullptr ? Validate(existing.get()) : Validation{Verdict::Unusable, error};
        if (validation.verdict == Verdict::Unusable) {
            // Moving aside a store that is merely unreadable for now would throw the player's
            // progress away.
            ThrowOpenError(file, "read the preference store",
                           fmt::format("{}; it is left as it is", validation.reason));
        }
        if (validation.verdict == Verdict::Invalid) {
            existing.reset();
            const fs::path aside = ChooseAsideName(file);
            MoveAside(file, aside);
            Log::Warning(
                fmt::format("PREFS: '{}' is not a valid preference store ({}); moved it to '{}' and "
                            "starting with empty preferences",
                            file.string(), validation.reason, aside.string()));
        }
    } else {
        bool orphans = false;
        for (const char* companion : kCompanions)
            orphans = orphans || PathPresent(WithSuffix(file, companion));
        if (orphans) {
            const fs::path aside = ChooseAsideName(file);
            MoveAside(file, aside);
            Log::Warning(
                fmt::format("PREFS: found journal files of '{}' without the store itself; moved them "
                            "aside as '{}-*'",
                            file.string(), aside.string()));
        }
    }

    auto store = std::make_unique<Store>();
    store->file = file;
    store->db = OpenDatabase(name, writable | SQLITE_OPEN_CREATE, error);
    if (store->db == nullptr) ThrowOpenError(file, "open the preference store", error);
    sqlite3* db = store->db.get();
    if (sqlite3_db_readonly(db, "main") == 1)
        ThrowOpenError(file, "write the preference store", "it is read-only");

    const QueryResult journal = QueryText(db, "PRAGMA journal_mode=WAL");
    if (journal.rc != SQLITE_OK) ThrowOpenError(file, "switch to the WAL journal for", sqlite3_errmsg(db));
    if (sqlite3_stricmp(journal.text.c_str(), "wal") != 0) {
        ThrowOpenError(file, "switch to the WAL journal for",
                       fmt::format("journal mode stayed '{}'", journal.text));
    }
    // FULL syncs the journal on every commit, which is what makes a returned write durable.
    if (std::string failed = Execute(db, "PRAGMA synchronous=FULL"); !failed.empty()) {
        ThrowOpenError(file, "configure", failed);
    }
    if (std::string failed = Prepare(*store); !failed.empty()) ThrowOpenError(file, "prepare", failed);
    // Reads can work where writes cannot; taking the write lock once makes such a store fail here,
    // where the player sees it, rather than at every later write.
    if (std::string failed = Execute(db, "BEGIN IMMEDIATE; ROLLBACK"); !failed.empty())
        ThrowOpenError(file, "write the preference store", failed);
    return store;
}

void LogWriteError(const Store& store, std::string_view action, std::string_view key) {
    Log::Error(fmt::format("PREFS: could not {} key '{}': {}", action, key, sqlite3_errmsg(store.db.get())));
}

void SetValue(std::string_view key, std::string_view kind, std::string_view text, std::int64_t number,
              bool isText) {
    Store* store = Current();
    if (store == nullptr) {
        Log::Error(fmt::format("PREFS: could not write key '{}': no store is available", key));
        return;
    }
    Execution execution(store->set.get());
    int rc = execution.BindText(1, key);
    if (rc == SQLITE_OK) rc = execution.BindText(2, kind);
    if (rc == SQLITE_OK) rc = isText ? execution.BindText(3, text) : execution.BindInt(3, number);
    if (rc == SQLITE_OK) rc = execution.Step();
    if (rc != SQLITE_DONE) return LogWriteError(*store, "write", key);
    Committed();
}

// Steps the lookup for `key`; true when a row of `kind` is current. Logs read failures.
bool Lookup(Store& store, Execution& execution, std::string_view key, std::string_view kind) {
    int rc = execution.BindText(1, key);
    if (rc == SQLITE_OK) rc = execution.Step();
    if (rc == SQLITE_DONE) return false;
    if (rc != SQLITE_ROW) {
        Log::Error(fmt::format("PREFS: could not read key '{}': {}", key, sqlite3_errmsg(store.db.get())));
        return false;
    }
    return ColumnText(execution.Get(), 0) == kind;
}

// Reads an integer-valued row of `kind` if it lies in [low, high]; files edited by hand may not.
std::optional<std::int64_t> GetNumber(std::string_view key, std::string_view kind, std::int64_t low,
                                      std::int64_t high) {
    Store* store = Current();
    if (store == nullptr) return std::nullopt;
    Execution execution(store->get.get());
    if (!Lookup(*store, execution, key, kind)) return std::nullopt;
    if (sqlite3_column_type(execution.Get(), 1) != SQLITE_INTEGER) return std::nullopt;
    const std::int64_t value = sqlite3_column_int64(execution.Get(), 1);
    if (value < low || value > high) return std::nullopt;
    return value;
}

}  // namespace

fs::path Prefs::ResolveDataDir(const std::optional<fs::path>& commandLineOverride) {
    if (commandLineOverride.has_value()) {
        if (!commandLineOverride->empty()) return *commandLineOverride;
        Log::Warning("PREFS: the data folder given on the command line is empty; using the default");
    }
    if (const char* dir = std::getenv(kDataDirEnv); dir != nullptr && *dir != '\0') return fs::path(dir);
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        // The XDG rules say a relative value is invalid and must be ignored.
        if (fs::path(xdg).is_absolute()) return fs::path(xdg) / "ragdoll-duel";
        Log::Warning(fmt::format("PREFS: ignoring XDG_DATA_HOME '{}': it is not an absolute path", xdg));
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return fs::path(home) / ".local" / "share" / "ragdoll-duel";
    }
    throw PrefsError(
        fmt::format("PREFS: cannot choose a data folder: no command-line folder, and none of {}, "
                    "XDG_DATA_HOME or HOME is set",
                    kDataDirEnv));
}

void Prefs::Open(const fs::path& dataDir) {
    Close();
    EnsureWritableFolder(dataDir);
    const fs::path file = dataDir / kFileName;
    g_store = OpenFileStore(file);
    Log::Info(fmt::format("PREFS: opened '{}'", file.string()));
    // A new store, or a damaged one moved aside, changed the folder already.
    Committed();
}

void Prefs::Close() {
    g_store.reset();
}

bool Prefs::IsOpen() {
    return g_store != nullptr && !g_store->file.empty();
}

fs::path Prefs::FilePath() {
    return g_store != nullptr ? g_store->file : fs::path();
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    SetValue(key, kText, value, 0, true);
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    Store* store = Current();
    if (store == nullptr) return std::string(defaultValue);
    Execution execution(store->get.get());
    if (!Lookup(*store, execution, key, kText)) return std::string(defaultValue);
    if (sqlite3_column_type(execution.Get(), 1) != SQLITE_TEXT) return std::string(defaultValue);
    return std::string(ColumnText(execution.Get(), 1));
}

void Prefs::SetInt(std::string_view key, int value) {
    SetValue(key, kInt, {}, value, false);
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
    const auto value = GetNumber(key, kInt, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max());
    return value.has_value() ? static_cast<int>(*value) : defaultValue;
}

void Prefs::SetFloat(std::string_view key, float value) {
    SetValue(key, kFloat, {}, std::bit_cast<std::uint32_t>(value), false);
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    const auto bits = GetNumber(key, kFloat, 0, std::numeric_limits<std::uint32_t>::max());
    return bits.has_value() ? std::bit_cast<float>(static_cast<std::uint32_t>(*bits)) : defaultValue;
}

bool Prefs::HasKey(std::string_view key) {
    Store* store = Current();
    if (store == nullptr) return false;
    Execution execution(store->has.get());
    int rc = execution.BindText(1, key);
    if (rc == SQLITE_OK) rc = execution.Step();
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) {
        Log::Error(fmt::format("PREFS: could not read key '{}': {}", key, sqlite3_errmsg(store->db.get())));
    }
    return false;
}

void Prefs::DeleteKey(std::string_view key) {
    Store* store = Current();
    if (store == nullptr) {
        Log::Error(fmt::format("PREFS: could not delete key '{}': no store is available", key));
        return;
    }
    Execution execution(store->remove.get());
    int rc = execution.BindText(1, key);
    if (rc == SQLITE_OK) rc = execution.Step();
    if (rc != SQLITE_DONE) return LogWriteError(*store, "delete", key);
    Committed();
}

void Prefs::DeleteAll() {
    Store* store = Current();
    if (store == nullptr) {
        Log::Error("PREFS: could not delete all keys: no store is available");
        return;
    }
    Execution execution(store->removeAll.get());
    if (execution.Step() != SQLITE_DONE) {
        Log::Error(fmt::format("PREFS: could not delete all keys: {}", sqlite3_errmsg(store->db.get())));
        return;
    }
    Committed();
}

void Prefs::Save() {
    if (!IsOpen()) return;
    sqlite3* db = g_store->db.get();
    // TRUNCATE also empties the -wal file, so the main file alone holds everything afterwards.
    const int rc = sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        Log::Error(
            fmt::format("PREFS: could not checkpoint '{}': {}", g_store->file.string(), sqlite3_errmsg(db)));
        return;
    }
    Committed();
}

void Prefs::SetCommitListener(CommitListener listener) {
    g_commitListener = std::move(listener);
}

}  // namespace engine
