// libFuzzer target: the analytics providers' stored records, of any content, as the providers read
// them when the scene starts, then a level played and the run ended: a stored value is used or
// replaced, never a crash, an overflow or an exception out of the frame.
// The input holds one record per line, in the order of kKeys; missing lines leave a key unset.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "content/scenes/AnalyticsObjects.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Clock.h"
#include "tests/framework/analytics/FakeLevelSource.h"

namespace {
constexpr const char* kKeys[] = {"Analytics.AdUsage",
                                 "Analytics.IAPUsage",
                                 "Analytics.LevelWinInfo",
                                 "Analytics.InGameTime",
                                 "Analytics.InLevelTime",
                                 "Analytics.SessionData",
                                 "Analytics.EventDistribution",
                                 "Analytics.TotalPlayedSessionCount",
                                 "Analytics.CalendarDaysVisited"};

analytics_test::FakeLevelSource* g_levels = nullptr;

void Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        static_cast<engine::VirtualClock&>(engine::Clock::Current()).Advance(1.0 / 60);
        engine::FrameLoop::Step(1.0 / 60);
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        engine::Log::SetConsoleEnabled(false);
        engine::Clock::Install(std::make_unique<engine::VirtualClock>());
        engine::SceneManager::RegisterScene("analytics", [](engine::Scene&) {
            g_levels =
                &engine::GameObject::Create("GameManager").AddComponent<analytics_test::FakeLevelSource>();
            content::BuildAnalyticsObjects(content::AnalyticsSetup{});
        });
        return true;
    }();
    (void)ready;

    engine::Prefs::DeleteAll();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const char* key : kKeys) {
        if (text.empty()) break;
        size_t end = text.find('\n');
        engine::Prefs::SetString(key, text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }

    engine::SceneManager::LoadScene("analytics");
    Step(2);
    g_levels->Start(0);
    Step(30);
    g_levels->Win();
    Step(2);
    engine::World::Get().SendApplicationQuit();
    engine::FrameLoop::ResetAll();
    return 0;
}
