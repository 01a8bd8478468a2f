/*
 * Gives each test a reset engine with a hand-driven clock and a fixed random seed, so that runs
 * repeat.
 */
#include "tests/support/HeadlessFixture.h"

#include "engine/random/Random.h"

namespace testing_support {

void HeadlessFixture::SetUp() {
    auto clock = std::make_unique<engine::VirtualClock>();
    // Ownership moves into Clock::Install on the next line, so the raw pointer for Step is taken
    // first.
    _clock = clock.get();
    engine::Clock::Install(std::move(clock));
    engine::FrameLoop::ResetAll();
    engine::Random::InitState(1);
    _log = std::make_unique<engine::LogCapture>();
}

void HeadlessFixture::TearDown() {
    // Reset while the capture still exists, so it outlives the engine's teardown.
    engine::FrameLoop::ResetAll();
    _log.reset();
}

engine::Scene& HeadlessFixture::LoadScene(const std::string& name, engine::SceneBuilder builder) {
    engine::SceneManager::RegisterScene(name, std::move(builder));
    engine::SceneManager::LoadScene(name);
    return engine::SceneManager::GetActiveScene();
}

void HeadlessFixture::Step(int count, double seconds) {
    for (int i = 0; i < count; ++i) {
        _clock->Advance(seconds);
        engine::FrameLoop::Step(seconds);
    }
}

}  // namespace testing_support
