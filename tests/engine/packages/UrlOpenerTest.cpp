/*
 * Checks which URLs may be opened and what the system opener receives. A store URL is first
 * compared with the application's settings, and only an accepted one is handed to the opener,
 * which the tests replace either with a callback or with a script found through PATH. The opener
 * and PATH are process-wide, so a test that changes one puts it back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/Log.h"
#include "engine/packages/UrlOpener.h"

using engine::StoreSettings;
using engine::UrlOpener;

namespace {

TEST(UrlOpenerTest, OnlyThisApplicationsStorePageIsAccepted) {
    StoreSettings s{"play.google.com", "com.kelvo.game_1"};
    struct Case {
        std::string url;
        bool ok;
    };
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.kelvo.game_1", true},
        {"http://play.google.com/store/apps/details?id=com.kelvo.game_1", false},
        {"https://evil.example/store/apps/details?id=com.kelvo.game_1", false},
        {"https://play.google.com.evil.example/store/apps/details?id=com.kelvo.game_1", false},
        {"https://play.google.com/store/apps/details?id=com.kelvo.other", false},
        {"https://play.google.com/store/apps/details?id=com.kelvo.game_1;rm -rf ~", false},
        {"https://play.google.com/store/apps/details?id=com.kelvo.game_1&x=$(id)", false},
        {"https://play.google.com/store/apps/details?id=", false},
        {"https://play.google.com/other?id=com.kelvo.game_1", false},
        {"--help", false},
    };
    // CheckStoreUrl answers with an empty result when it accepts the URL, so empty() is compared
    // with ok.
    for (const Case& c : cases) EXPECT_EQ(UrlOpener::CheckStoreUrl(c.url, s).empty(), c.ok) << c.url;

    // The URL matches these settings exactly, yet the space in the id still gets it refused:
    // agreeing with the settings is not enough.
    StoreSettings badId{"play.google.com", "com.kelvo game"};
    EXPECT_FALSE(
        UrlOpener::CheckStoreUrl("https://play.google.com/store/apps/details?id=com.kelvo game", badId)
            .empty());
    StoreSettings badHost{"play.google.com/x?", "a"};
    EXPECT_FALSE(
        UrlOpener::CheckStoreUrl("https://play.google.com/x?/store/apps/details?id=a", badHost).empty());
}

TEST(UrlOpenerTest, RefusedUrlIsLoggedAndNeverReachesTheOpener) {
    engine::LogCapture capture;
    std::vector<std::string> opened;
    UrlOpener::SetOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    EXPECT_FALSE(UrlOpener::OpenURL("https://evil.example/store/apps/details?id=x"));
    EXPECT_TRUE(UrlOpener::OpenURL(UrlOpener::StoreAppDetailsUrl()));
    // The callback holds a reference to the local opened list, so it is removed before that list
    // goes away.
    UrlOpener::ResetOpener();
    EXPECT_EQ(opened, std::vector<std::string>{UrlOpener::StoreAppDetailsUrl()});
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "URL: refusing to open 'https://evil.example"));
}

// The system opener is started without a shell, with the URL as its only argument: a stand-in
// xdg-open on PATH records what it received.
TEST(UrlOpenerTest, SystemOpenerGetsTheUrlAsItsSingleArgument) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("rd-opener-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path record = dir / "args.txt";
    {
        std::ofstream script(dir / "xdg-open");
        // The script writes the argument count and then each argument to a .tmp file, and renames
        // it last, so the record never appears half written.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << record.string() << ".tmp'\nmv '"
               << record.string() << ".tmp' '" << record.string() << "'\n";
    }
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    // Copied because setenv may invalidate the pointer that getenv returned.
    std::string saved = oldPath ? oldPath : "";
    ::setenv("PATH", (dir.string() + ":" + saved).c_str(), 1);

    const std::string url = "https://play.google.com/store/apps/details?id=com.kelvogames.ragdollduel";
    bool started = UrlOpener::SystemOpen(url);
    ::setenv("PATH", saved.c_str(), 1);
    // PATH is already restored here, as a failed ASSERT leaves the test at once.
    ASSERT_TRUE(started);
    // The script runs on its own time, so its record is awaited for up to 200 x 10 ms, about two
    // seconds.
    for (int i = 0; i < 200 && !fs::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(record);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), "1\n" + url + "\n");
    fs::remove_all(dir);
}

}  // namespace
