// A recorded run listened to: `--headless --autoplay 2 --level 1 --seed 1 --audio-file` as the game
// runs it, in-process. The file holds one frame of sound per frame, every launch and hit is heard
// when it happens, nothing loud starts during play without one, and with the player's sound
// switch off the file is silent.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "content/autoplay/Autoplay.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/FrameLoop.h"
#include "game/fighters/EnemyController.h"
#include "game/fighters/PlayerController.h"
#include "game/flow/GameManager.h"
#include "game/sound/SoundManager.h"
#include "tests/support/WavFile.h"

namespace {

namespace fs = std::filesystem;

// Louder than a landing's tap, quieter than the softest launch or hit.
constexpr float kLoud = 0.25f;
// A sound reaches its loudest within this many frames of its start (the slowest whoosh's rise).
constexpr int kRiseFrames = 8;

struct Recording {
    int frames = 0;
    std::vector<int> events;    // frames with a launch or a hit, from the fighters' own state
    std::vector<bool> playing;  // per frame: a level is being fought
    std::vector<float> peaks;   // per frame, of the recorded sound
    size_t samples = 0;
};

class RunSoundTrackTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("rd-sound-track-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        engine::Application::Finish();
        engine::FrameLoop::ResetAll();
        fs::remove_all(folder);
    }

    Recording Record(bool soundOn) {
        Recording r;
        content::AutoplaySettings settings;
        settings.levels = 2;
        settings.startLevel = 1;
        settings.seed = 1;
        settings.onResult = [](const AutoplayResult&) {};
        content::LaunchOptions launch;
        launch.startLevel = 1;
        engine::AppOptions options;
        options.headless = true;
        options.dataDir = folder / "data";
        options.audioFile = folder / "run.wav";
        if (engine::Application::Start(content::PrepareAutoplayRun(settings, launch, options))) return r;
        // As the player's switch does it.
        if (!soundOn) SoundManager::OnSoundStateChanged(false);

        struct Watched {
            const HumanoidController* fighter = nullptr;
            bool hitting = false;
            float health = 0;
        };
        Watched watched[2];
        while (engine::Application::Step()) {
            ++r.frames;
            const HumanoidController* fighters[2] = {PlayerController::Instance(),
                                                     EnemyController::Instance()};
            bool event = false;
            for (int i = 0; i < 2; ++i) {
                const HumanoidController* f = fighters[i];
                if (!f || !f->HitController() || !f->HealthController()) continue;
                const bool hitting = f->HitController()->IsHitting();
                const float health = f->HealthController()->GetHealth();
                if (watched[i].fighter == f) {
                    // A strike starting is a launch; health going down is a hit.
                    event |= hitting && !watched[i].hitting;
                    event |= health < watched[i].health;
                }
                watched[i] = {f, hitting, health};
            }
            if (event) r.events.push_back(r.frames);
            const GameManager* gm = GameManager::Instance();
            r.playing.push_back(gm && gm->IsGameStarted());
        }
        engine::Application::Finish();

        const auto sound = testing_support::ReadWav(folder / "run.wav");
        if (!sound) return r;
        EXPECT_EQ(sound->sampleRate, engine::AudioClip::kSampleRate);
        EXPECT_EQ(sound->channels, 1);
        r.samples = sound->samples.size();
        const size_t perFrame = size_t(engine::AudioClip::kSampleRate / 60);
        for (size_t at = 0; at < r.samples; at += perFrame) {
            float peak = 0;
            for (size_t i = at; i < std::min(r.samples, at + perFrame); ++i)
                peak = std::max(peak, std::abs(sound->samples[i]));
            r.peaks.push_back(peak);
        }
        return r;
    }

    fs::path folder;
};

bool NearAnEvent(const Recording& r, int frame, int before, int after) {
    return std::any_of(r.events.begin(), r.events.end(),
                       [&](int e) { return frame >= e - before && frame <= e + after; });
}

TEST_F(RunSoundTrackTest, LaunchesAndHitsAreHeardWhenTheyHappen) {
    const Recording r = Record(true);
    ASSERT_GT(r.frames, 120);
    ASSERT_GE(r.events.size(), 4u) << "the run should hold launches and hits";

    // One frame of sound per frame at 60 frames a second (the file may lag by the last frame).
    const double expected = double(r.frames) * engine::AudioClip::kSampleRate / 60;
    EXPECT_NEAR(double(r.samples), expected, expected * 0.05);
    EXPECT_NEAR(double(r.samples), expected, engine::AudioClip::kSampleRate / 60.0);
    ASSERT_EQ(int(r.peaks.size()), r.frames);

    for (int e : r.events) {
        float loudest = 0;
        for (int f = e; f <= std::min(r.frames, e + kRiseFrames); ++f)
            loudest = std::max(loudest, r.peaks[size_t(f - 1)]);
        EXPECT_GE(loudest, kLoud) << "the launch or hit of frame " << e << " is not heard";
    }

    // Each loud sound that starts out of quiet during a fight starts with a launch or a hit. The
    // pop-ups between the levels have their own sounds (the win, the buttons).
    int onsets = 0;
    for (int f = 4; f <= r.frames; ++f) {
        const auto peak = [&](int frame) { return r.peaks[size_t(frame - 1)]; };
        const bool quietBefore = std::max({peak(f - 1), peak(f - 2), peak(f - 3)}) < kLoud * 0.5f;
        if (peak(f) < kLoud || !quietBefore || !r.playing[size_t(f - 1)]) continue;
        ++onsets;
        EXPECT_TRUE(NearAnEvent(r, f, 1, kRiseFrames))
            << "a loud sound starts at frame " << f << " with no launch or hit near it";
    }
    EXPECT_GT(onsets, 0);
}

TEST_F(RunSoundTrackTest, WithTheSoundSwitchOffTheRecordingIsSilent) {
    const Recording r = Record(false);
    ASSERT_GT(r.frames, 120);
    ASSERT_FALSE(r.events.empty());
    const double expected = double(r.frames) * engine::AudioClip::kSampleRate / 60;
    EXPECT_NEAR(double(r.samples), expected, engine::AudioClip::kSampleRate / 60.0);
    EXPECT_TRUE(std::all_of(r.peaks.begin(), r.peaks.end(), [](float p) { return p == 0; }));
}

}  // namespace
