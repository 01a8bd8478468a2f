#include "engine/prefs/Prefs.h"

#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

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
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    const std::string message = error != nullptr ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

std::string QueryOne(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    std::string result;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

std::vector<fs::path> AsideFiles(const fs::path& dir) {
    static const std::regex name(R"(prefs\.sqlite3\.corrupt-\d{8}T\d{6}Z)");
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (std::regex_match(entry.path().filename().string(), name)) found.push_back(entry.path());
    }
    return found;
}

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::Close();
        std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _root = pattern;
        _dir = _root / "data";
    }

    void TearDown() override {
        Prefs::Close();
        std::error_code ec;
        for (const auto& entry : fs::recursive_directory_iterator(_root, ec)) {
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        }
        fs::remove_all(_root, ec);
    }

    fs::path File() const { return _dir / "prefs.sqlite3"; }

    fs::path _root;  // removed after the test
    fs::path _dir;   // the data folder, not created until a test or Open needs it
};

TEST_F(PrefsTest, EachKindRoundTripsExactly) {
    Prefs::Open(_dir);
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
        EXPECT_EQ(std::bit_cast<std::uint32_t>(Prefs::GetFloat("float" + std::to_string(i), 7.0f)),
                  std::bit_cast<std::uint32_t>(floats[i]))
            << "float " << i;
    }
}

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
    EXPECT_EQ(QueryOne(File(), "SELECT count(*) FROM prefs"), std::to_string(keys.size() - 1));
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAllRemoveValues) {
    Prefs::Open(_dir);
    Prefs::SetInt("a", 1);
    Prefs::SetFloat("b", 2.0f);
    Prefs::SetString("c", "3");

    Prefs::DeleteKey("a");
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
    EXPECT_NE(QueryOne(before / "prefs.sqlite3", "SELECT value FROM prefs WHERE key = 'wins'"), "12")
        << "the write was already in the main file, so this cannot show what Save does";

    Prefs::Save();
    EXPECT_EQ(fs::file_size(File().string() + "-wal"), 0u);
    const fs::path after = copyMainFile("after");
    Prefs::Open(after);
    EXPECT_EQ(Prefs::GetInt("wins"), 12);
}

struct InvalidFileCase {
    const char* name;
    void (*make)(const fs::path& file);
};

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
        {"damaged database",
         [](const fs::path& file) {
             MakeDatabase(
                 file,
                 "CREATE TABLE prefs (key TEXT NOT NULL PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL) "
                 "WITHOUT ROWID; INSERT INTO prefs VALUES ('wins', 'int', 3);");
             // Keep the header, overwrite the pages behind it.
             std::string bytes = ReadBytes(file);
             ASSERT_GT(bytes.size(), 4096u);
             const std::string noise = RandomBytes(bytes.size() - 100, 3);
             bytes.replace(100, noise.size(), noise);
             WriteBytes(file, bytes);
         }},
    };
    for (const InvalidFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::Close();
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        c.make(File());
        if (testing::Test::HasFatalFailure()) return;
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
    if (geteuid() == 0) GTEST_SKIP() << "root writes through permission bits";
    fs::create_directories(_dir);
    fs::permissions(_dir, fs::perms::owner_read | fs::perms::owner_exec);
    try {
        Prefs::Open(_dir);
        ADD_FAILURE() << "Open did not throw";
    } catch (const PrefsError& error) {
        EXPECT_NE(std::string(error.what()).find(_dir.string()), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("Permission denied"), std::string::npos) << error.what();
    }
}

TEST_F(PrefsTest, WorksInMemoryWithoutOpen) {
    EXPECT_FALSE(Prefs::IsOpen());
    EXPECT_EQ(Prefs::FilePath(), fs::path());
    Prefs::SetInt("wins", 3);
    Prefs::SetString("name", "Ragna");
    Prefs::Save();
    EXPECT_EQ(Prefs::GetInt("wins"), 3);
    EXPECT_EQ(Prefs::GetString("name"), "Ragna");
    EXPECT_FALSE(Prefs::IsOpen());

    // A file store starts from what is on disk, not from the in-memory values.
    Prefs::Open(_dir);
    EXPECT_FALSE(Prefs::HasKey("wins"));
}

// Forks because the write failure is made real with a file-size limit, which must not leak into
// the rest of the test program.
TEST_F(PrefsTest, FailedWriteIsLoggedAndLosesNothing) {
    Prefs::Open(_dir);
    Prefs::SetString("name", "Ragna");
    Prefs::SetInt("wins", 5);
    Prefs::Close();

    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(report[0]);
        auto fail = [&](const std::string& why) {
            [[maybe_unused]] ssize_t written = write(report[1], why.data(), why.size());
            _exit(1);
        };
        try {
            Prefs::Open(_dir);
        } catch (const std::exception& error) {
            fail(error.what());
        }
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 1 << 20;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) fail("setrlimit failed");
        {
            LogCapture capture;
            Prefs::SetString("name", std::string(4 << 20, 'x'));
            if (!capture.Contains(LogLevel::Error, "PREFS: could not write key 'name'"))
                fail("no error naming the key");
        }
        if (Prefs::GetString("name") != "Ragna") fail("the failed write changed the value");
        if (Prefs::GetInt("wins") != 5) fail("the failed write lost another key");
        Prefs::SetInt("after", 1);
        if (Prefs::GetInt("after") != 1) fail("the store is unusable after a failed write");
        Prefs::Close();
        _exit(0);
    }
    close(report[1]);
    std::string failure;
    char buffer[256];
    for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) > 0;)
        failure.append(buffer, static_cast<std::size_t>(n));
    close(report[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(failure, "");
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;

    Prefs::Open(_dir);
    EXPECT_EQ(Prefs::GetString("name"), "Ragna");
    EXPECT_EQ(Prefs::GetInt("after"), 1);
}

TEST_F(PrefsTest, ReturnedWritesSurviveSigkill) {
    constexpr int kKillAfter = 200;
    constexpr int kMaxWrites = 10'000'000;  // far more than the child gets through before the kill
    auto key = [](int i) { return "key" + std::to_string(i); };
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
            _exit(2);
        }
        for (int i = 0; i < kMaxWrites; ++i) {
            Prefs::SetInt(key(i), value(i));
            if (write(report[1], &i, sizeof i) != sizeof i) _exit(3);
        }
        _exit(0);
    }
    close(report[1]);
    int reported = 0;
    int index = 0;
    while (reported < kKillAfter && read(report[0], &index, sizeof index) == sizeof index) {
        EXPECT_EQ(index, reported);
        ++reported;
    }
    kill(child, SIGKILL);
    // Reports already in the pipe were sent after their write returned, so they count too.
    while (read(report[0], &index, sizeof index) == sizeof index) ++reported;
    close(report[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "child ended on its own, status " << status;
    ASSERT_GE(reported, kKillAfter);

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
            _saved.emplace_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    ~EnvironmentGuard() {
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

struct ResolveCase {
    const char* name;
    std::optional<fs::path> commandLine;
    std::optional<std::string> dataDirEnv;
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    fs::path expected;
};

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
    for (const char* name : EnvironmentGuard::kNames) unsetenv(name);
    EXPECT_THROW(Prefs::ResolveDataDir(std::nullopt), PrefsError);
}

}  // namespace
}  // namespace engine
