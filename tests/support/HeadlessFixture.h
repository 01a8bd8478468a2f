#pragma once
// A headless world for scene tests: a fresh engine on the virtual clock, frames stepped by hand,
// and every log line captured.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

namespace testing_support {

class HeadlessFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Registers `builder` under `name` and loads it now.
    engine::Scene& LoadScene(const std::string& name, engine::SceneBuilder builder);
    // Runs `count` frames of `seconds` real time each (one target frame, 1/60 s, by default).
    void Step(int count = 1, double seconds = 1.0 / 60.0);
    engine::VirtualClock& clock() { return *_clock; }
    engine::LogCapture& log() { return *_log; }

private:
    engine::VirtualClock* _clock = nullptr;
    std::unique_ptr<engine::LogCapture> _log;
};

}  // namespace testing_support
