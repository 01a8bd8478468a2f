/*
 * Records what the analytics chain reports, so that tests can compare it with what they did.
 * Events reach CapturingListener, which copies them into the global g_capture, and the tests query
 * that by name. SetUp opens an empty store, Launch builds the scene and fills `rig` and `levels`,
 * and NextRun repeats the launch without closing the store. A test must therefore call Launch
 * before using either member, and read what it needs from the capture before NextRun clears it.
 */
#pragma once
// The analytics objects as the game places them, over a fake game manager and level manager, with
// a capturing listener beside the real ones and the preference store in a temporary folder. A
// "run" is one application start; NextRun quits and starts again on the same store.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/scenes/AnalyticsObjects.h"
#include "engine/prefs/Prefs.h"
#include "framework/analytics/IAdsAnalyticsListener.h"
#include "framework/analytics/IGenericAnalyticsListener.h"
#include "framework/analytics/IIAPAnalyticsListener.h"
#include "framework/analytics/ILevelAnalyticsListener.h"
#include "framework/analytics/ISessionAnalyticsListener.h"
#include "framework/analytics/IUserAnalyticsListener.h"
#include "tests/framework/analytics/FakeLevelSource.h"
#include "tests/support/HeadlessFixture.h"

namespace analytics_test {

using KelvoGames::Analytics::AnalyticsEventData;
using KelvoGames::Analytics::AnalyticsParameters;

struct CapturedEvent {
    std::string callback;
    std::string name;
    AnalyticsParameters parameters;
    // Stays -1 for events that don't concern a level.
    int levelIndex = -1;
};

struct CapturedProperty {
    std::string key;
    std::string value;  // as text: ints and floats printed, bools "true"/"false"
};

struct Capture {
    std::vector<CapturedEvent> events;
    std::vector<CapturedProperty> properties;

    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& e : events) out.push_back(e.name);
        return out;
    }
    // Searches from the newest event backwards and returns null when none has the name. The
    // pointer leads into `events`, so another captured event or a Clear can leave it dangling.
    const CapturedEvent* Last(const std::string& name) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }
    int Count(const std::string& name) const {
        int n = 0;
        // The comparison counts as 1 or 0.
        for (auto& e : events) n += e.name == name;
        return n;
    }
    std::vector<std::string> PropertyKeys() const {
        std::vector<std::string> out;
        for (auto& p : properties) out.push_back(p.key);
        return out;
    }
    void Clear() {
        events.clear();
        properties.clear();
    }
};

// Global, because the listener is created deep inside the scene setup and its records have to
// outlive it. `inline` gives all test sources that include this header the same object.
inline Capture g_capture;

// Takes every kind of analytics callback and stores it in g_capture. Events go to one list and
// user properties to another, so the order between an event and a property isn't kept.
class CapturingListener : public engine::Behaviour,
                          public ILevelAnalyticsListener,
                          public ISessionAnalyticsListener,
                          public IUserAnalyticsListener,
                          public IAdsAnalyticsListener,
                          public IIAPAnalyticsListener,
                          public IGenericAnalyticsListener {
    ENGINE_COMPONENT(CapturingListener)

    void Note(const char* callback, const AnalyticsEventData& d, int levelIndex = -1) {
        // Copies the parameters, so the record doesn't depend on the sender's bag staying alive or
        // unchanged. `d.parameters` must point to a bag.
        g_capture.events.push_back({callback, d.name, *d.parameters, levelIndex});
    }
    void OnLevelStart(int i, const AnalyticsEventData& d) override { Note("OnLevelStart", d, i); }
    void OnLevelFailed(int i, const AnalyticsEventData& d) override { Note("OnLevelFailed", d, i); }
    void OnLevelComplete(int i, const AnalyticsEventData& d) override { Note("OnLevelComplete", d, i); }
    void OnFirstRun(const AnalyticsEventData& d) override { Note("OnFirstRun", d); }
    void OnSessionDataUpdated(const AnalyticsEventData& d) override { Note("OnSessionDataUpdated", d); }
    void OnEntryEventHandler(const AnalyticsEventData& d) override { Note("OnEntryEventHandler", d); }
    void OnExitEventHandler(const AnalyticsEventData& d) override { Note("OnExitEventHandler", d); }
    void OnUserDataIntUpdated(const std::string& k, int v) override {
        g_capture.properties.push_back({k, std::to_string(v)});
    }
    void OnUserDataFloatUpdated(const std::string& k, float v) override {
        // std::to_string prints six decimals, so 0.5 is recorded as "0.500000".
        g_capture.properties.push_back({k, std::to_string(v)});
    }
    void OnUserDataBoolUpdated(const std::string& k, bool v) override {
        g_capture.properties.push_back({k, v ? "true" : "false"});
    }
    void OnUserDataStringUpdated(const std::string& k, const std::string& v) override {
        g_capture.properties.push_back({k, v});
    }
    void OnInterstitialShown(const AnalyticsEventData& d) override { Note("OnInterstitialShown", d); }
    void OnInterstitialClosed(const AnalyticsEventData& d) override { Note("OnInterstitialClosed", d); }
    void OnRvShown(const AnalyticsEventData& d) override { Note("OnRvShown", d); }
    void OnRvCompleted(const AnalyticsEventData& d) override { Note("OnRvCompleted", d); }
    // The purchase info itself isn't recorded; tests see only what was put into the event's
    // parameters.
    void OnIapPurchaseProcessed(const KelvoGames::IAPPurchasingInfo&, const AnalyticsEventData& d) override {
        Note("OnIapPurchaseProcessed", d);
    }
    void OnCustomEvent(const AnalyticsEventData& d) override { Note("OnCustomEvent", d); }
};

class AnalyticsRigTest : public testing_support::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        // The process id keeps test processes running side by side apart, and the test name
        // separates the tests within one process.
        folder = std::filesystem::temp_directory_path() /
                 ("rd-analytics-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier process with the same id would bring old counters into the
        // test.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::Prefs::Open(folder);
        // The capture is shared by all tests of the program, so it would still hold the events of
        // the test before.
        g_capture.Clear();
    }
    void TearDown() override {
        // The fixture is taken down while the preferences are still open; the folder is deleted
        // last, once they are closed.
        HeadlessFixture::TearDown();
        engine::Prefs::Close();
        std::filesystem::remove_all(folder);
    }

    // Loads the analytics scene: the launch of a run.
    void Launch() {
        // The fake level source is created before the analytics objects. The capturing listener
        // goes in through the setup's callback, which puts it on the same object as the real
        // listeners. Each launch overwrites `levels` and `rig`, so pointers taken from them don't
        // carry over to the next run.
        LoadScene("analytics", [this](engine::Scene&) {
            levels = &engine::GameObject::Create("GameManager").AddComponent<FakeLevelSource>();
            content::AnalyticsSetup setup;
            setup.analyticsLogFolder = folder;
            setup.addListeners = [](engine::GameObject& listeners) {
                listeners.AddComponent<CapturingListener>();
            };
            rig = content::BuildAnalyticsObjects(setup);
        });
    }
    // Quits, then starts the application again on the same store, optionally `utcLater` later.
    void NextRun(std::chrono::system_clock::duration utcLater = std::chrono::hours(0)) {
        // The quit is sent before the reset, so that the objects of the old run can still react to
        // it.
        engine::World::Get().SendApplicationQuit();
        engine::FrameLoop::ResetAll();
        clock().SetUtcNow(clock().UtcNow() + utcLater);
        // Cleared between quit and launch: events sent while quitting are dropped, those of the
        // new start are kept.
        g_capture.Clear();
        Launch();
    }
    // The game in the background for `seconds` of real time.
    void Background(double seconds) {
        engine::World::Get().SendApplicationPause(true);
        engine::World::Get().SendApplicationFocus(false);
        // Only the clock moves; no frame is stepped between the pause and the return.
        clock().Advance(seconds);
        engine::World::Get().SendApplicationPause(false);
        engine::World::Get().SendApplicationFocus(true);
    }
    std::vector<std::string> LogLines() const {
        std::vector<std::string> out;
        // The same folder was given to the setup as its log folder. If the file doesn't exist, the
        // loop ends at once and the result is empty.
        std::ifstream in(folder / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
    // Counts lines, not occurrences: a line holding the text twice adds 1.
    static int LinesContaining(const std::vector<std::string>& lines, const std::string& text) {
        int n = 0;
        for (auto& l : lines) n += l.find(text) != std::string::npos;
        return n;
    }

    std::filesystem::path folder;
    FakeLevelSource* levels = nullptr;
    content::AnalyticsObjects rig;
};

}  // namespace analytics_test
