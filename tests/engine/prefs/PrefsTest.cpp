/*
 * Exercises the process-wide key-value store Prefs against real files: round trips, reopening,
 * damaged or unusable files, failed writes and a killed process. The fixture gives each store test
 * a fresh temporary root and closes Prefs before and after it. The helpers at the top work on the
 * file without going through Prefs, as raw bytes or over a separate SQLite connection, so that
 * results are checked independently. File-size limits, a held write lock and the killed writer
 * live in forked children, which report back through pipes. The last tests check how the data
 * folder is chosen from the command line and the environment.
 */
#include "engine/prefs/Prefs.h"

#include <linux/capability.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, since the iterators meet the end at once.
// The invalid-file cases rely on this: where there is no -wal, the original and the moved one both
// compare as empty.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncating first lets a shorter text fully replace a longer one, as when half a store is written
// back over the whole. The stream is flushed and closed on return.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The fixed seed gives the same bytes on each run with the same standard library, so a failure can
// be repeated. The distribution yields int because std::uniform_int_distribution is not defined
// for char.
std::string RandomBytes(std::size_t count, unsigned seed) {
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = static_cast<char>(byte(generator));
    return bytes;
}

// Builds a database the way some other program would, bypassing Prefs.
void MakeDatabase(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    // ASSERT_ macros return from this function only. A caller that must not go on with a half-made
    // file has to check HasFatalFailure, as the invalid-file loop does.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    // The text is copied, and the buffer and the connection released, before the assertion on rc,
    // which returns early when the SQL failed.
    const std::string message = error != nullptr ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Gives the first column of the first row as text; SQLite converts numbers, so an integer 12 comes
// back as "12". A failure to open or prepare, or a result without rows, gives an empty string.
std::string QueryOne(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    std::string result;
    // Without SQLITE_OPEN_CREATE, a missing file stays missing instead of becoming a new, empty
    // database.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        // Must come before sqlite3_close, which refuses a connection that still has statements.
        // After a failed prepare the statement is null, and finalizing null does nothing.
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

// regex_match needs the whole name to match, so the journal moved along with a store, whose name
// goes on with -wal after the Z, is not counted as a second file.
std::vector<fs::path> AsideFiles(const fs::path& dir) {
    static const std::regex name(R"(prefs\.sqlite3\.corrupt-\d{8}T\d{6}Z)");
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (std::regex_match(entry.path().filename().string(), name)) found.push_back(entry.path());
    }
    return found;
}

// Runs `body` in a forked child, so that file-size limits and lowered privileges stay there.
// `body` returns what went wrong, or an empty text; so does this, including a child that crashed.
std::string InChild(const std::function<std::string()>& body) {
    int report[2];
    if (pipe(report) != 0) return "pipe failed";
    const pid_t child = fork();
    if (child < 0) return "fork failed";
    if (child == 0) {
        close(report[0]);
        std::string failure;
        try {
            failure = body();
        } catch (const std::exception& error) {
            failure = std::string("threw: ") + error.what();
        }
        // _exit runs no destructors or exit handlers, so a store that `body` left open has to be
        // closed by hand.
        Prefs::Close();
        [[maybe_unused]] ssize_t written = write(report[1], failure.data(), failure.size());
        // _exit rather than exit: the child holds a copy of the test program's output buffers and
        // exit handlers, and running them here would print or clean up twice.
        _exit(failure.empty() ? 0 : 1);
    }
    // The parent has to drop its own copy of the write end. read reports the end only once no
    // writer is left, so the loop below would otherwise never finish.
    close(report[1]);
    std::string failure;
    char buffer[256];
    for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) > 0;)
        failure.append(buffer, static_cast<std::size_t>(n));
    close(report[0]);
    int status = 0;
    if (waitpid(child, &status, 0) != child) return "waitpid failed";
    // A child that crashed has written nothing, so an empty text alone does not mean success. One
    // ended by SIGKILL, for example, gives "child status 9".
    if (failure.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
        return "child status " + std::to_string(status);
    return failure;
}

// Another program writing to the store: a separate process holds its write lock while this lives.
// A process of its own, since POSIX locks are per process and SQLite state must not cross a fork.
class WriteLockHolder {
public:
    // Returns only after the child has answered or died, so the lock is already held when Locked()
    // is true. The constructor does not throw; the caller has to check Locked().
    explicit WriteLockHolder(const fs::path& file) {
        int ready[2];
        if (pipe(ready) != 0 || pipe(_release) != 0) return;
        _pid = fork();
        if (_pid == 0) {
            close(ready[0]);
            // With its inherited copy of this end still open, the child would never see the parent
            // close the pipe, and its read below would not return.
            close(_release[1]);
            sqlite3* db = nullptr;
            // BEGIN IMMEDIATE takes the write lock at once. A plain BEGIN puts that off until the
            // first write, and the child would answer 'y' while holding nothing.
            const bool locked = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
                                sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
            const char answer = locked ? 'y' : 'n';
            [[maybe_unused]] ssize_t written = write(ready[1], &answer, 1);
            char ignored;
            [[maybe_unused]] ssize_t got = read(_release[0], &ignored, 1);  // until the parent closes it
            // The transaction is never committed and has written nothing; the lock goes away with
            // the process.
            _exit(0);
        }
        close(ready[1]);
        close(_release[0]);
        char answer = 'n';
        // A failed fork leaves _pid at -1 and skips the read. A child that died without answering
        // makes read return 0, which counts as not locked too.
        _locked = _pid > 0 && read(ready[0], &answer, 1) == 1 && answer == 'y';
        close(ready[0]);
    }
    ~WriteLockHolder() {
        // Closing this end is what tells the child to exit, so it has to come before the wait,
        // which would hang otherwise. Once waitpid returns the lock is gone, and the next Open can
        // rely on that.
        close(_release[1]);
        if (_pid > 0) waitpid(_pid, nullptr, 0);
    }
    // A copy would close the same descriptor and wait for the same child a second time.
    WriteLockHolder(const WriteLockHolder&) = delete;
    WriteLockHolder& operator=(const WriteLockHolder&) = delete;
    bool Locked() const { return _locked; }

private:
    // Once construction has succeeded, only the write end, _release[1], is still open in the
    // parent.
    int _release[2] = {-1, -1};
    pid_t _pid = -1;
    bool _locked = false;
};

// A full disk, for real: writes that would grow any file past `bytes` fail with EFBIG.
bool LimitFileSize(rlim_t bytes) {
    // Growing a file past the limit raises SIGXFSZ, which ends the process by default. Ignoring it
    // turns the event into a failed write that SQLite can report.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit changes; the hard one goes back as it was read. Both the limit and the
    // ignored signal last for the rest of the process, so call this from within InChild.
    limit.rlim_cur = bytes;
    return setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

// Root opens files whatever their permission bits say. While this lives, the calling thread does
// not (its file-access override capabilities are lowered, and raised again at the end), so a
// read-only file behaves as it does for a player. Does nothing for other users.
class PermissionBitsApply {
public:
    PermissionBitsApply() {
        // If the capabilities cannot be read, _lowered stays false and the destructor leaves
        // everything alone.
        if (syscall(SYS_capget, &_header, _saved) != 0) return;
        __user_cap_data_struct lowered[2] = {_saved[0], _saved[1]};
        // Only the effective set loses the two capabilities. They stay in the permitted set, which
        // is what lets the destructor raise them again. Their numbers are 1 and 2, so both bits
        // are in the first 32-bit word, and the mask is ~(2 | 4).
        lowered[0].effective &= ~(1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH);
        _lowered = syscall(SYS_capset, &_header, lowered) == 0;
    }
    ~PermissionBitsApply() {
        if (_lowered) syscall(SYS_capset, &_header, _saved);
    }
    PermissionBitsApply(const PermissionBitsApply&) = delete;
    PermissionBitsApply& operator=(const PermissionBitsApply&) = delete;

private:
    // Version 3 of the interface passes each capability set as two 32-bit words, hence the arrays
    // of two. The 0 is the process id and stands for the calling thread.
    __user_cap_header_struct _header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct _saved[2]{};
    bool _lowered = false;
};

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::Close();
        // mkdtemp replaces the six X in place, so it needs a writable string, which holds the real
        // path afterwards.
        std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _root = pattern;
        _dir = _root / "data";
    }

    void TearDown() override {
        // A listener may refer to locals of the test that has just ended, so it is removed before
        // Close and the deletions.
        Prefs::SetCommitListener(nullptr);
        Prefs::Close();
        std::error_code ec;
        for (const auto& entry : fs::recursive_directory_iterator(_root, ec)) {
            // Some tests take permissions away, and a folder without write permission cannot be
            // emptied. Adding them back first lets remove_all clear the tree for users other than
            // root.
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        }
        fs::remove_all(_root, ec);
    }

    fs::path File() const { return _dir / "prefs.sqlite3"; }

    fs::path _root;  // removed after the test
    fs::path _dir;   // the data folder, not created until a test or Open needs it
};

// The defaults passed here, "default", 7 and 7.0f, are not among the stored values, so a read that
// fell back to its default would show up as a mismatch.
TEST_F(PrefsTest, EachKindRoundTripsExactly) {
    Prefs::Open(_dir);
    // The explicit length of 10 keeps the zero byte and the "inside" behind it; built from the
    // bare literal, the string would end after "nul".
    const std::vector<std::string> texts = {"", "plain", "ключ 🎮", std::string("nul\0inside", 10),
                                            std::string(100000, 'x')};
    const std::vector<int> ints = {0, -1, 42, std::numeric_limits<int>::min(),
                                   std::numeric_limits<int>::max()};
    const std::vector<float> floats = {0.0f,
                                       -0.0f,
                                       0.1f,
                                       -3.5e-42f,  // subnormal
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity(),
                                       std::bit_cast<float>(0x7fc01234u)};  // NaN with a payload
    for (std::size_t i = 0; i < texts.size(); ++i) Prefs::SetString("text" + std::to_string(i), texts[i]);
    for (std::size_t i = 0; i < ints.size(); ++i) Prefs::SetInt("int" + std::to_string(i), ints[i]);
    for (std::size_t i = 0; i < floats.size(); ++i) Prefs::SetFloat("float" + std::to_string(i), floats[i]);

    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(Prefs::GetString("text" + std::to_string(i), "default"), texts[i]) << "text " << i;
    }
    for (std::size_t i = 0; i < ints.size(); ++i)
        EXPECT_EQ(Prefs::GetInt("int" + std::to_string(i), 7), ints[i]);
    for (std::size_t i = 0; i < floats.size(); ++i) {
        // The bits are compared, not the values: 0.0f equals -0.0f, which would hide a lost sign,
        // and a NaN is unequal even to itself.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(Prefs::GetFloat("float" + std::to_string(i), 7.0f)),
                  std::bit_cast<std::uint32_t>(floats[i]))
            << "float " << i;
    }
}

// Kinds are not converted into one another: the text "12" does not read as the int 12, and an int
// with the bits of 1.0f does not read as that float. HasKey, by contrast, looks at the key alone.
TEST_F(PrefsTest, MissingKeyOrOtherKindReadsAsDefault) {
    Prefs::Open(_dir);
    Prefs::SetString("text", "12");
    Prefs::SetInt("int", 1065353216);  // the bit pattern of 1.0f
    Prefs::SetFloat("float", 1.0f);

    EXPECT_EQ(Prefs::GetInt("text", -5), -5);
    EXPECT_EQ(Prefs::GetFloat("text", 2.5f), 2.5f);
    EXPECT_EQ(Prefs::GetString("int", "d"), "d");
    EXPECT_EQ(Prefs::GetFloat("int", 2.5f), 2.5f);
    EXPECT_EQ(Prefs::GetString("float", "d"), "d");
    EXPECT_EQ(Prefs::GetInt("float", -5), -5);
    EXPECT_EQ(Prefs::GetString("missing", "d"), "d");
    EXPECT_EQ(Prefs::GetInt("missing", -5), -5);
    EXPECT_EQ(Prefs::GetFloat("missing", 2.5f), 2.5f);
    EXPECT_TRUE(Prefs::HasKey("text"));
    EXPECT_FALSE(Prefs::HasKey("missing"));

    // Writing another kind replaces the value rather than adding a second one.
    Prefs::SetInt("text", 3);
    EXPECT_EQ(Prefs::GetString("text", "d"), "d");
    EXPECT_EQ(Prefs::GetInt("text", -5), 3);
}

// Characters that mean something to SQL, to LIKE or to parameter binding have to act as plain
// text, after reopening too. With both "a" and "a\0b" in the list, a key cut at its zero byte
// would overwrite or be overwritten by the other, which spoils a value and the final count.
TEST_F(PrefsTest, KeysAreStoredLiterally) {
    const std::vector<std::string> keys = {"",
                                           "'",
                                           "''",
                                           "\"",
                                           "a;b",
                                           "'; DROP TABLE prefs; --",
                                           "x' OR '1'='1",
                                           "%",
                                           "_",
                                           "?1",
                                           "ключ 🎮",
                                           std::string("a\0b", 3),
                                           "a"};
    Prefs::Open(_dir);
    for (std::size_t i = 0; i < keys.size(); ++i) Prefs::SetString(keys[i], "value" + std::to_string(i));

    Prefs::DeleteKey("%");  // a wildcard pattern match would take everything with it
    Prefs::Close();
    Prefs::Open(_dir);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const bool deleted = keys[i] == "%";
        EXPECT_EQ(Prefs::HasKey(keys[i]), !deleted) << "key #" << i;
        EXPECT_EQ(Prefs::GetString(keys[i], "gone"), deleted ? "gone" : "value" + std::to_string(i))
            << "key #" << i;
    }
    // 13 distinct keys less the deleted one leave 12 rows, counted over a separate connection
    // while the store is open.
    EXPECT_EQ(QueryOne(File(), "SELECT count(*) FROM prefs"), std::to_string(keys.size() - 1));
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAllRemoveValues) {
    Prefs::Open(_dir);
    Prefs::SetInt("a", 1);
    Prefs::SetFloat("b", 2.0f);
    Prefs::SetString("c", "3");

    Prefs::DeleteKey("a");
    // Deleting a key that does not exist must be a quiet no-op.
    Prefs::DeleteKey("never-set");
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_EQ(Prefs::GetFloat("b"), 2.0f);

    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("b"));
    EXPECT_FALSE(Prefs::HasKey("c"));
    Prefs::SetInt("a", 4);  // the store stays usable after clearing
    EXPECT_EQ(Prefs::GetInt("a"), 4);
}

TEST_F(PrefsTest, ReopenReadsBackAndUsesWal) {
    Prefs::Open(_dir);
    EXPECT_TRUE(Prefs::IsOpen());
    EXPECT_EQ(Prefs::FilePath(), File());
    Prefs::SetString("name", "Ragna");
    Prefs::SetInt("wins", 12);
    Prefs::SetFloat("volume", 0.8f);
    // Asked over a second connection. WAL mode is recorded in the database file itself, so that
    // connection reports it as well.
    EXPECT_EQ(QueryOne(File(), "PRAGMA journal_mode"), "wal");
    Prefs::Close();
    EXPECT_FALSE(Prefs::IsOpen());
    EXPECT_EQ(Prefs::FilePath(), fs::path());

    Prefs::Open(_dir);
    EXPECT_EQ(Prefs::GetString("name"), "Ragna");
    EXPECT_EQ(Prefs::GetInt("wins"), 12);
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.8f);
}

TEST_F(PrefsTest, SaveFoldsJournalIntoMainFile) {
    // The main file alone, as a backup tool copying only it would see the store.
    auto copyMainFile = [this](const char* name) {
        const fs::path copy = _root / name;
        fs::create_directories(copy);
        fs::copy_file(File(), copy / "prefs.sqlite3");
        return copy;
    };
    Prefs::Open(_dir);
    Prefs::SetInt("wins", 12);
    const fs::path before = copyMainFile("before");
    // A copy without the row, or even without the table, makes QueryOne return an empty string,
    // which also differs from "12".
    EXPECT_NE(QueryOne(before / "prefs.sqlite3", "SELECT value FROM prefs WHERE key = 'wins'"), "12")
        << "the write was already in the main file, so this cannot show what Save does";

    Prefs::Save();
    // Zero bytes mean that the journal was emptied as well as copied; a checkpoint that only moved
    // the pages into the main file would leave the -wal at its old size.
    EXPECT_EQ(fs::file_size(File().string() + "-wal"), 0u);
    const fs::path after = copyMainFile("after");
    Prefs::Open(after);
    EXPECT_EQ(Prefs::GetInt("wins"), 12);
}

// Makes the store's own table, as the store does, then runs `sql` on it.
void MakeStoreWith(const fs::path& path, const std::string& sql) {
    // The table text has to agree with the store's own, so that what `sql` adds is the only
    // difference in the file. The joined string is a temporary that lives until the call returns,
    // which keeps its c_str() valid.
    MakeDatabase(path,
                 ("CREATE TABLE prefs (key TEXT NOT NULL PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL) "
                  "WITHOUT ROWID;" +
                  sql)
                     .c_str());
}

// `make` is a plain function pointer, so the lambdas in the table cannot capture anything and work
// only from the path they get.
struct InvalidFileCase {
    const char* name;
    void (*make)(const fs::path& file);
};

// Each case takes the same path: build the bad file, open the store over it, check that the file
// and its journal were moved unchanged and that the warning names both the old and the new path,
// then check that the fresh store keeps a value across a reopen.
TEST_F(PrefsTest, InvalidFileIsMovedAsideAndStoreStartsEmpty) {
    const InvalidFileCase cases[] = {
        {"random bytes with a stray journal",
         [](const fs::path& file) {
             WriteBytes(file, RandomBytes(8192, 1));
             WriteBytes(file.string() + "-wal", RandomBytes(4096, 2));
         }},
        {"foreign schema",
         [](const fs::path& file) {
             MakeDatabase(
                 file,
                 "CREATE TABLE scores (player TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1);");
         }},
        {"prefs table of another shape",
         [](const fs::path& file) {
             MakeDatabase(
                 file, "CREATE TABLE prefs (key TEXT, value INTEGER); INSERT INTO prefs VALUES ('wins', 3);");
         }},
        {"hand-added trigger",
         [](const fs::path& file) {
             // The table itself is right here, but the trigger empties it after each insert, so a
             // store accepted in this state would lose values without any error.
             MakeStoreWith(file,
                           "INSERT INTO prefs VALUES ('wins', 'int', 3);"
                           "CREATE TRIGGER wipe AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END;");
         }},
        {"hand-added index",
         [](const fs::path& file) {
             // An index changes no values, yet the file still counts as foreign: having the right
             // table is not enough.
             MakeStoreWith(file,
                           "INSERT INTO prefs VALUES ('wins', 'int', 3);"
                           "CREATE INDEX by_kind ON prefs (kind);");
         }},
        {"truncated store",
         [](const fs::path& file) {
             // 2000 rows of 200 characters make at least 400,000 bytes, well over the 65,536
             // asserted below. Cutting the file in half therefore removes pages that hold data,
             // while its header stays intact.
             MakeStoreWith(file,
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
                           " INSERT INTO prefs SELECT 'key' || i, 'text', printf('%.200c', 'v') FROM n;");
             std::string bytes = ReadBytes(file);
             ASSERT_GT(bytes.size(), 16u * 4096u);
             WriteBytes(file, bytes.substr(0, bytes.size() / 2));
         }},
        {"damaged database",
         [](const fs::path& file) {
             MakeDatabase(
                 file,
                 "CREATE TABLE prefs (key TEXT NOT NULL PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL) "
                 "WITHOUT ROWID; INSERT INTO prefs VALUES ('wins', 'int', 3);");
             // Keep the header, overwrite the pages behind it.
             std::string bytes = ReadBytes(file);
             ASSERT_GT(bytes.size(), 4096u);
             // The header of an SQLite file is 100 bytes long, so the noise starts right behind it
             // and the size stays the same: a file of 8192 bytes gets 8092 bytes of noise.
             const std::string noise = RandomBytes(bytes.size() - 100, 3);
             bytes.replace(100, noise.size(), noise);
             WriteBytes(file, bytes);
         }},
    };
    for (const InvalidFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The store of the previous case is still open in this folder, so it is closed before the
        // folder goes. Starting each case with an empty folder also keeps the count of moved files
        // at one.
        Prefs::Close();
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        c.make(File());
        // A failed ASSERT inside `make` leaves only that lambda or helper; without this check the
        // loop would go on with a half-made file.
        if (testing::Test::HasFatalFailure()) return;
        // Both files have to be read before Open, which moves them away.
        const std::string original = ReadBytes(File());
        const std::string originalWal = ReadBytes(File().string() + "-wal");

        LogCapture capture;
        ASSERT_NO_THROW(Prefs::Open(_dir));
        const std::vector<fs::path> aside = AsideFiles(_dir);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, "PREFS: "));
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, "'" + File().string() + "'"));
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, "'" + aside[0].string() + "'"));
        // Plain comparisons: a binary diff in the failure message helps nobody.
        EXPECT_TRUE(ReadBytes(aside[0]) == original) << "the moved file differs from the original";
        EXPECT_TRUE(ReadBytes(aside[0].string() + "-wal") == originalWal)
            << "the journal was not moved intact";

        EXPECT_FALSE(Prefs::HasKey("wins"));
        Prefs::SetInt("wins", 5);
        Prefs::Close();

        // The fresh file is a valid store: no second move, and the new value is kept.
        LogCapture second;
        Prefs::Open(_dir);
        EXPECT_EQ(second.Count(LogLevel::Warning), 0);
        EXPECT_EQ(AsideFiles(_dir).size(), 1u);
        EXPECT_EQ(Prefs::GetInt("wins"), 5);
    }
}

// To SQLite a file of zero bytes is a valid empty database, so unlike the cases above it is used
// in place, with no warning and no moved copy.
TEST_F(PrefsTest, EmptyFileIsTakenAsNewStore) {
    fs::create_directories(_dir);
    WriteBytes(File(), "");
    LogCapture capture;
    Prefs::Open(_dir);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0);
    EXPECT_TRUE(AsideFiles(_dir).empty());
    Prefs::SetInt("wins", 1);
    EXPECT_EQ(Prefs::GetInt("wins"), 1);
}

struct UnusableDirCase {
    const char* name;
    fs::path (*make)(const fs::path& root);  // returns the data folder to open
};

// In both cases a plain file stands where a folder is needed. That stops root as well, so
// capabilities need not be lowered here.
TEST_F(PrefsTest, UnusableDataDirThrowsNamingIt) {
    const UnusableDirCase cases[] = {
        {"parent is a file",
         [](const fs::path& root) {
             WriteBytes(root / "blocker", "x");
             return root / "blocker" / "data";
         }},
        {"folder is a file",
         [](const fs::path& root) {
             WriteBytes(root / "plain-file", "x");
             return root / "plain-file";
         }},
    };
    for (const UnusableDirCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = c.make(_root);
        try {
            Prefs::Open(dir);
            ADD_FAILURE() << "Open did not throw";
        } catch (const PrefsError& error) {
            EXPECT_NE(std::string(error.what()).find("'" + dir.string() + "'"), std::string::npos)
                << error.what();
        }
        EXPECT_FALSE(Prefs::IsOpen());
    }
}

TEST_F(PrefsTest, ReadOnlyDataDirThrowsNamingIt) {
    // Run as root without this, the test could create files in the folder whatever its mode, and
    // Open would not throw.
    PermissionBitsApply permissionBits;
    fs::create_directories(_dir);
    // Read and execute without write: the folder can be entered and listed, but nothing can be
    // created in it. TearDown adds the permissions back before deleting.
    fs::permissions(_dir, fs::perms::owner_read | fs::perms::owner_exec);
    try {
        Prefs::Open(_dir);
        ADD_FAILURE() << "Open did not throw";
    } catch (const PrefsError& error) {
        EXPECT_NE(std::string(error.what()).find(_dir.string()), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("Permission denied"), std::string::npos) << error.what();
    }
}

enum class Obstacle { Companion, FullDisk, WriterHoldsLock };

// `companion` and `companionPerms` are used only with Obstacle::Companion. `named` includes the
// closing quote, so "prefs.sqlite3'" does not match an error about prefs.sqlite3-shm; the folder
// part of the path is checked separately.
struct UnusableStoreCase {
    const char* name;
    Obstacle obstacle;
    const char* companion;  // for Obstacle::Companion: the companion left beside a good store
    fs::perms companionPerms;
    const char* named;  // the end of the path the error must name
    const char* reason;
};

// A good store that cannot be used right now is the player's progress: it is reported (and the
// application stops) instead of being moved aside and replaced by an empty one.
TEST_F(PrefsTest, GoodStoreThatCannotBeUsedIsReportedAndLeftAsItIs) {
    const UnusableStoreCase cases[] = {
        {"full disk", Obstacle::FullDisk, nullptr, {}, "prefs.sqlite3'", "disk I/O error"},
        {"another program holds the write lock",
         Obstacle::WriterHoldsLock,
         nullptr,
         {},
         "prefs.sqlite3'",
         "database is locked"},
        {"unreadable -shm", Obstacle::Companion, "-shm", fs::perms::none, "prefs.sqlite3-shm'",
         "Permission denied"},
        {"read-only -shm", Obstacle::Companion, "-shm", fs::perms::owner_read, "prefs.sqlite3-shm'",
         "Permission denied"},
        {"read-only -wal", Obstacle::Companion, "-wal", fs::perms::owner_read, "prefs.sqlite3-wal'",
         "Permission denied"},
    };
    for (const UnusableStoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::Close();
        fs::remove_all(_dir);
        // The good store is made and closed before the obstacle is put up, so that wins = 5 is
        // known to be in the file.
        Prefs::Open(_dir);
        Prefs::SetInt("wins", 5);
        Prefs::Close();
        ASSERT_FALSE(fs::exists(File().string() + "-shm")) << "a clean close leaves no -shm";
        if (c.obstacle == Obstacle::Companion) {
            const fs::path path = File().string() + c.companion;
            // Not empty: SQLite quietly gives an empty companion the store's own permissions.
            WriteBytes(path, std::string(32768, '\0'));
            // Comes after the write, since a file without write permission could no longer be
            // filled.
            fs::permissions(path, c.companionPerms);
        }
        // An optional, so that the locking process exists only in the case that needs it and can
        // be ended by reset() before the store is opened again.
        std::optional<WriteLockHolder> writer;
        if (c.obstacle == Obstacle::WriterHoldsLock) {
            writer.emplace(File());
            ASSERT_TRUE(writer->Locked());
        }
        const std::string original = ReadBytes(File());

        // The parent's store is closed at this point, so the fork carries no open SQLite
        // connection into the child.
        EXPECT_EQ(InChild([&]() -> std::string {
                      PermissionBitsApply permissionBits;
                      // One byte is less than any database page, so no page can be written whole.
                      if (c.obstacle == Obstacle::FullDisk && !LimitFileSize(1)) return "setrlimit failed";
                      try {
                          Prefs::Open(_dir);
                          return "Open did not throw";
                      } catch (const PrefsError& error) {
                          const std::string message = error.what();
                          if (message.find(c.named) == std::string::npos ||
                              message.find(_dir.string()) == std::string::npos ||
                              message.find(c.reason) == std::string::npos)
                              return "the error does not name the file and the reason: " + message;
                      }
                      if (Prefs::IsOpen()) return "the store stayed open";
                      return "";
                  }),
                  "");
        // Ends the locking process and waits for it; in the other cases the optional is empty and
        // this does nothing. The final Open needs the lock to be free.
        writer.reset();
        EXPECT_TRUE(AsideFiles(_dir).empty());
        EXPECT_TRUE(ReadBytes(File()) == original) << "the store was changed";

        // Once the folder is fixed, the progress is all there.
        fs::remove(File().string() + "-shm");
        // Removing a file that is not there is no error, so the same two removals serve all the
        // cases.
        fs::remove(File().string() + "-wal");
        Prefs::Open(_dir);
        EXPECT_EQ(Prefs::GetInt("wins"), 5);
    }
}

// SQLite would read a read-only store and make its -wal and -shm read-only too, so even after the
// player fixes the store's permissions, no write would ever succeed.
TEST_F(PrefsTest, ReadOnlyStoreFailsAndWritesWorkOnceItIsWritable) {
    PermissionBitsApply permissionBits;
    Prefs::Open(_dir);
    Prefs::SetInt("wins", 5);
    Prefs::Close();
    fs::permissions(File(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    try {
        Prefs::Open(_dir);
        ADD_FAILURE() << "Open did not throw";
    } catch (const PrefsError& error) {
        EXPECT_NE(std::string(error.what()).find("'" + File().string() + "'"), std::string::npos)
            << error.what();
    }
    EXPECT_FALSE(Prefs::IsOpen());

    // Only the store itself becomes writable again. A read-only -wal or -shm left behind by the
    // failed Open would still be in the folder, and the SetInt below would then log an error.
    fs::permissions(File(), fs::perms::owner_write, fs::perm_options::add);
    LogCapture capture;
    Prefs::Open(_dir);
    Prefs::SetInt("wins", 6);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
    Prefs::Close();
    Prefs::Open(_dir);
    EXPECT_EQ(Prefs::GetInt("wins"), 6);
}

TEST_F(PrefsTest, WriteProbeNeverTouchesWhatIsInTheFolder) {
    fs::create_directories(_dir);
    const fs::path precious = _root / "precious.txt";
    WriteBytes(precious, "the player's file");
    // Links to a player's file under the names a probe from this process would likely pick.
    const std::vector<std::string> links = {".prefs-write-probe", ".prefs-write-probe-0",
                                            ".prefs-write-probe-" + std::to_string(getpid())};
    // A probe that opened one of these names for writing would follow the link and change the file
    // it points to; one that deleted the name would make the link vanish from the listing below.
    for (const std::string& name : links) fs::create_symlink(precious, _dir / name);

    Prefs::Open(_dir);
    EXPECT_EQ(ReadBytes(precious), "the player's file");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(_dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    // Already in sorted order: the dot comes before 'p', and a process id has no leading zero, so
    // its link follows the one ending in -0. The -shm and -wal are expected because the store is
    // still open.
    std::vector<std::string> expected = links;
    for (const char* name : {"prefs.sqlite3", "prefs.sqlite3-shm", "prefs.sqlite3-wal"})
        expected.push_back(name);
    EXPECT_EQ(names, expected) << "the probe was left behind or a link was removed";
}

// SQLite reads a name starting with "file:" as a URI unless told otherwise; the store must be
// where the folder says, whatever the folder's name.
TEST_F(PrefsTest, FolderNamedLikeSqliteUriIsAPlainFolder) {
    // Its destructor returns to the previous folder even when the test leaves early, and does so
    // before TearDown deletes _root, which is the working folder until then.
    struct WorkingFolder {
        fs::path previous = fs::current_path();
        ~WorkingFolder() { fs::current_path(previous); }
    } restore;
    // The folder names have to be relative for this test: an absolute path starts with a slash and
    // cannot look like a URI.
    fs::current_path(_root);
    fs::create_directories(_root / "data");  // where a URI would put the store
    // Read as a URI, the first name would lead into the plain folder data. In the second,
    // everything after the question mark would be taken as parameters instead of as part of the
    // path.
    for (const char* folder : {"file:data", "file:data?mode=memory"}) {
        SCOPED_TRACE(folder);
        Prefs::Open(folder);
        Prefs::SetInt("wins", 5);
        Prefs::Close();
        EXPECT_TRUE(fs::exists(_root / folder / "prefs.sqlite3"));
        EXPECT_EQ(QueryOne(_root / folder / "prefs.sqlite3", "SELECT value FROM prefs WHERE key = 'wins'"),
                  "5");
    }
    EXPECT_TRUE(fs::is_empty(_root / "data"));
}

TEST_F(PrefsTest, WorksInMemoryWithoutOpen) {
    EXPECT_FALSE(Prefs::IsOpen());
    EXPECT_EQ(Prefs::FilePath(), fs::path());
    Prefs::SetInt("wins", 3);
    Prefs::SetString("name", "Ragna");
    // With no file behind the store, Save has to leave both the values and the closed state as
    // they are.
    Prefs::Save();
    EXPECT_EQ(Prefs::GetInt("wins"), 3);
    EXPECT_EQ(Prefs::GetString("name"), "Ragna");
    EXPECT_FALSE(Prefs::IsOpen());

    // A file store starts from what is on disk, not from the in-memory values.
    Prefs::Open(_dir);
    EXPECT_FALSE(Prefs::HasKey("wins"));
}

// Where the files do not outlive the program (the browser build), the store is kept by copying
// the folder whenever the listener is called: a copy taken at each call holds every change so far.
TEST_F(PrefsTest, CommitListenerHearsEveryChangeThatReachedTheFile) {
    // Beside the data folder, not within it, since the listener copies that folder recursively.
    const fs::path copy = _root / "copy";
    int heard = 0;
    Prefs::SetCommitListener([&] {
        ++heard;
        // Copying onto files that already exist would fail, and files left from an earlier call
        // would mix two states of the store.
        fs::remove_all(copy);
        fs::copy(_dir, copy, fs::copy_options::recursive);
    });
    Prefs::SetInt("in memory", 1);
    EXPECT_EQ(heard, 0) << "a change to the in-memory store";

    Prefs::Open(_dir);
    EXPECT_EQ(heard, 1) << "opening creates the store";
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"SetInt", [] { Prefs::SetInt("wins", 5); }},
        {"SetString", [] { Prefs::SetString("name", "Ragna"); }},
        {"SetFloat", [] { Prefs::SetFloat("speed", 1.5f); }},
        {"DeleteKey", [] { Prefs::DeleteKey("name"); }},
        {"Save", [] { Prefs::Save(); }},
        {"DeleteAll then SetInt",
         [] {
             Prefs::DeleteAll();
             Prefs::SetInt("level", 7);
         }},
    };
    int expected = heard;
    for (const auto& [name, change] : changes) {
        change();
        // The combined entry makes two changes and so two calls; the others, Save included, make
        // one each. Counting on from the 1 after Open, the total ends at 1 + 5 + 2 = 8. The
        // string_view makes this a comparison of text rather than of pointers.
        expected += name == std::string_view("DeleteAll then SetInt") ? 2 : 1;
        EXPECT_EQ(heard, expected) << name;
    }

    // Has to come before the copy is opened: the listener deletes that folder and fills it from
    // _dir each time it is called.
    Prefs::SetCommitListener(nullptr);
    Prefs::Close();
    Prefs::Open(copy);
    // Only "level" was set after DeleteAll, so the copy has to show the deletions as well as the
    // last write.
    EXPECT_EQ(Prefs::GetInt("level"), 7);
    EXPECT_FALSE(Prefs::HasKey("wins"));
    EXPECT_FALSE(Prefs::HasKey("speed"));
}

// Forks because the write failure is made real with a file-size limit, which must not leak into
// the rest of the test program.
TEST_F(PrefsTest, FailedWriteIsLoggedAndLosesNothing) {
    Prefs::Open(_dir);
    Prefs::SetString("name", "Ragna");
    Prefs::SetInt("wins", 5);
    Prefs::Close();

    EXPECT_EQ(InChild([this]() -> std::string {
                  Prefs::Open(_dir);
                  // Set after Open, at 1 MiB: the small writes still fit, while the text of 4 MiB
                  // below cannot.
                  if (!LimitFileSize(1 << 20)) return "setrlimit failed";
                  {
                      LogCapture capture;
                      // A key that already has a value is used, so that the checks below can tell
                      // whether a failed replacement leaves the old one in place.
                      Prefs::SetString("name", std::string(4 << 20, 'x'));
                      if (!capture.Contains(LogLevel::Error, "PREFS: could not write key 'name'"))
                          return "no error naming the key";
                  }
                  if (Prefs::GetString("name") != "Ragna") return "the failed write changed the value";
                  if (Prefs::GetInt("wins") != 5) return "the failed write lost another key";
                  Prefs::SetInt("after", 1);
                  if (Prefs::GetInt("after") != 1) return "the store is unusable after a failed write";
                  return "";
              }),
              "");

    // Reading in the parent shows that the write made after the failure reached the file and not
    // just the child's memory.
    Prefs::Open(_dir);
    EXPECT_EQ(Prefs::GetString("name"), "Ragna");
    EXPECT_EQ(Prefs::GetInt("after"), 1);
}

// The child reports each index only after its SetInt has returned. The parent kills it in the
// middle of the loop and then requires each reported write to be in the file.
TEST_F(PrefsTest, ReturnedWritesSurviveSigkill) {
    constexpr int kKillAfter = 200;
    constexpr int kMaxWrites = 10'000'000;  // far more than the child gets through before the kill
    auto key = [](int i) { return "key" + std::to_string(i); };
    // Computed from the index, so the parent can check the writes without being sent the values:
    // write 3 stores 22. The results start at 1, so none equals the default of -1, and the largest
    // possible, 69,999,994, fits an int.
    auto value = [](int i) { return i * 7 + 1; };

    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(report[0]);
        try {
            Prefs::Open(_dir);
        } catch (const std::exception&) {
            // The exit codes differ, so the status printed by the parent tells a failed Open (2)
            // from a failed report (3).
            _exit(2);
        }
        for (int i = 0; i < kMaxWrites; ++i) {
            Prefs::SetInt(key(i), value(i));
            // So few bytes enter a pipe whole, and the parent reads complete indices. When the
            // pipe is full, the child waits here until the parent reads or kills it.
            if (write(report[1], &i, sizeof i) != sizeof i) _exit(3);
        }
        _exit(0);
    }
    close(report[1]);
    int reported = 0;
    int index = 0;
    // Reports arrive in the order they were sent, so each index equals the count so far. The loop
    // also ends when the child dies early, which the status check below turns into a failure.
    while (reported < kKillAfter && read(report[0], &index, sizeof index) == sizeof index) {
        EXPECT_EQ(index, reported);
        ++reported;
    }
    // The kill may land at any point of a write. It also closes the last write end of the pipe,
    // which lets the draining loop below come to an end.
    kill(child, SIGKILL);
    // Reports already in the pipe were sent after their write returned, so they count too.
    while (read(report[0], &index, sizeof index) == sizeof index) ++reported;
    close(report[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "child ended on its own, status " << status;
    ASSERT_GE(reported, kKillAfter);

    // The killed child never closed its store, so this Open has to recover the values from the
    // journal it left behind.
    Prefs::Open(_dir);
    for (int i = 0; i < reported; ++i)
        ASSERT_EQ(Prefs::GetInt(key(i), -1), value(i)) << "write " << i << " was lost";
}

// Restores the variables the data folder is chosen from.
class EnvironmentGuard {
public:
    EnvironmentGuard() {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            // The text is copied, as a later setenv may invalidate the pointer from getenv. An
            // unset variable is kept as nullopt, apart from one set to an empty text, so that each
            // comes back as it was.
            _saved.emplace_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    ~EnvironmentGuard() {
        // Saved values and names are paired by index, so _saved has to keep the order of kNames.
        for (std::size_t i = 0; i < std::size(kNames); ++i) Set(kNames[i], _saved[i]);
    }
    static void Set(const char* name, const std::optional<std::string>& value) {
        if (value.has_value()) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    static constexpr const char* kNames[] = {"RAGDOLL_DUEL_DATA_DIR", "XDG_DATA_HOME", "HOME"};

private:
    std::vector<std::optional<std::string>> _saved;
};

// For the variables, nullopt means unset and "" means set but empty; both are to be passed over,
// by different routes. The sources stand in their order of precedence.
struct ResolveCase {
    const char* name;
    std::optional<fs::path> commandLine;
    std::optional<std::string> dataDirEnv;
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    fs::path expected;
};

// Each case sets or unsets all three variables, so neither the real environment nor the case
// before shows through. The relative "rel", for example, is passed over, and the result is the
// home folder with .local/share and the application's folder added.
TEST(PrefsResolveDataDirTest, PicksTheFirstSourceThatIsSet) {
    const ResolveCase cases[] = {
        {"command line wins", fs::path("/cli"), "/env", "/xdg", "/home/p", "/cli"},
        {"environment next", std::nullopt, "/env", "/xdg", "/home/p", "/env"},
        {"empty command line is ignored", fs::path(), "/env", "/xdg", "/home/p", "/env"},
        {"empty environment is ignored", std::nullopt, "", "/xdg", "/home/p", "/xdg/ragdoll-duel"},
        {"XDG data home", std::nullopt, std::nullopt, "/xdg", "/home/p", "/xdg/ragdoll-duel"},
        {"relative XDG is ignored", std::nullopt, std::nullopt, "rel", "/home/p",
         "/home/p/.local/share/ragdoll-duel"},
        {"home last", std::nullopt, std::nullopt, std::nullopt, "/home/p",
         "/home/p/.local/share/ragdoll-duel"},
    };
    EnvironmentGuard guard;
    for (const ResolveCase& c : cases) {
        SCOPED_TRACE(c.name);
        EnvironmentGuard::Set("RAGDOLL_DUEL_DATA_DIR", c.dataDirEnv);
        EnvironmentGuard::Set("XDG_DATA_HOME", c.xdgDataHome);
        EnvironmentGuard::Set("HOME", c.home);
        EXPECT_EQ(Prefs::ResolveDataDir(c.commandLine), c.expected);
    }
}

TEST(PrefsResolveDataDirTest, ThrowsWhenNothingIsSet) {
    EnvironmentGuard guard;
    // HOME has to go as well: as the last source it would still supply a folder, and nothing would
    // be thrown.
    for (const char* name : EnvironmentGuard::kNames) unsetenv(name);
    EXPECT_THROW(Prefs::ResolveDataDir(std::nullopt), PrefsError);
}

}  // namespace
}  // namespace engine
