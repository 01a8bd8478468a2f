// Persistence costs, with the game's nine persisted analytics providers in a store on disk: saving
// and loading every record, and one save with the store's commit to the file.
//
// figure persistence.save_load_us   save and load of the nine providers' records, without a commit
// figure persistence.save_flush_us  one provider's save with the store's commit
#include <benchmark/benchmark.h>

#include "bench/Figures.h"

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/scenes/AnalyticsObjects.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Clock.h"
#include "framework/analytics/AdUsageAnalyticsProvider.h"
#include "framework/analytics/CalendarDaysVisitedProvider.h"
#include "framework/analytics/EventDistributionProvider.h"
#include "framework/analytics/IAPUsageAnalyticsProvider.h"
#include "framework/analytics/ILevelEventSource.h"
#include "framework/analytics/ILevelProgressSource.h"
#include "framework/analytics/InGameTimeProvider.h"
#include "framework/analytics/InLevelTimeProvider.h"
#include "framework/analytics/LevelWinInfoProvider.h"
#include "framework/analytics/SessionDataProvider.h"
#include "framework/analytics/TotalPlayedSessionCountProvider.h"

namespace {

using KelvoGames::Serialization::ISerializableComponent;

// The level events the providers listen to; none is raised here.
class QuietLevelSource : public engine::Behaviour,
                         public KelvoGames::ILevelEventSource,
                         public KelvoGames::ILevelProgressSource {
    ENGINE_COMPONENT(QuietLevelSource)
    engine::Event<int>& LevelStartEvent() override { return _events[0]; }
    engine::Event<int>& LevelCompletedEvent() override { return _events[1]; }
    engine::Event<int>& LevelFailEvent() override { return _events[2]; }
    engine::Event<int>& LevelRestartEvent() override { return _events[3]; }
    engine::Event<int>& LevelUpEvent() override { return _events[4]; }
    // Takes no argument, unlike LevelFailEvent, so it has a field of its own instead of a slot in
    // the int array.
    engine::Event<>& LevelFailedEvent() override { return _failed; }
    // Code that asks for the current level here gets index 0, since no level is ever started.
    int CurrentLevelIndex() const override { return 0; }

private:
    // The getters above fix the slots: 0 start, 1 completed, 2 fail, 3 restart, 4 level up.
    // Another int event needs a larger array.
    engine::Event<int> _events[5];
    engine::Event<> _failed;
};

// A store in a fresh folder and the analytics objects of the main scene over it.
class PersistedProviders {
public:
    // The process id in the folder name keeps benchmark programs running at the same time out of
    // each other's store.
    PersistedProviders()
        : _folder(std::filesystem::temp_directory_path() /
                  ("rd-bench-persistence-" + std::to_string(::getpid()))) {
        // Process ids come round again, so a folder left by a run that ended early is cleared
        // first. Removing a path that does not exist is not an error.
        std::filesystem::remove_all(_folder);
        engine::Clock::Install(std::make_unique<engine::VirtualClock>());
        engine::FrameLoop::ResetAll();
        engine::Prefs::Open(_folder);
        // The builder writes to this object's provider list, so the scene must be loaded while the
        // object is alive.
        engine::SceneManager::RegisterScene("bench-persistence", [this](engine::Scene&) {
            engine::GameObject::Create("GameManager").AddComponent<QuietLevelSource>();
            content::AnalyticsSetup setup;
            setup.analyticsLogFolder = _folder;
            auto o = content::BuildAnalyticsObjects(setup);
            // The order matters only for the first entry, the ad usage provider, which
            // SaveWithCommit takes with front().
            providers = {o.adUsage,     o.iapUsage,     o.levelWins,    o.inGameTime, o.inLevelTime,
                         o.sessionData, o.distribution, o.sessionCount, o.daysVisited};
        });
        engine::SceneManager::LoadScene("bench-persistence");
        // One frame runs here, so whatever the loop does in a new scene's first frame stays out of
        // the timings.
        engine::FrameLoop::Step(1.0 / 60);
    }
    ~PersistedProviders() {
        // The loop is reset while the store is still open, and the folder is deleted only once the
        // store is closed.
        engine::FrameLoop::ResetAll();
        engine::Prefs::Close();
        std::filesystem::remove_all(_folder);
    }
    std::vector<ISerializableComponent*> providers;

private:
    std::filesystem::path _folder;
};

void SaveAndLoadNineProviders(benchmark::State& state) {
    PersistedProviders scene;
    // The figure is a total for nine records, not a cost per record, so another count would change
    // its meaning. After the error the timed loop runs no iterations.
    if (scene.providers.size() != 9) state.SkipWithError("the scene has not nine persisted providers");
    for (auto _ : state) {
        // One iteration is nine saves followed by nine loads; false leaves out the commit that
        // SaveWithCommit measures.
        for (ISerializableComponent* provider : scene.providers) provider->Save(false);
        for (ISerializableComponent* provider : scene.providers) benchmark::DoNotOptimize(provider->Load());
    }
}
BENCHMARK(SaveAndLoadNineProviders)->Unit(benchmark::kMicrosecond);

void SaveWithCommit(benchmark::State& state) {
    PersistedProviders scene;
    ISerializableComponent* provider = scene.providers.front();
    for (auto _ : state) benchmark::DoNotOptimize(provider->Save(true));
}
BENCHMARK(SaveWithCommit)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // The keys repeat the benchmark function names, and the texts print us to agree with the
    // microsecond unit set at registration. Renaming a function or changing its unit means
    // changing its entry here.
    return bench::RunAndPrintFigures(argc, argv,
                                     {
                                         {"SaveAndLoadNineProviders", "persistence.save_load_us %.2f us\n"},
                                         {"SaveWithCommit", "persistence.save_flush_us %.2f us\n"},
                                     });
}
