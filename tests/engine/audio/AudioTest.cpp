// The audio front: silent and deviceless without an output, a recording that cannot be created
// named in its error, the sound switch stopping what plays, and sounds made without touching the
// game's random numbers.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/Synth.h"
#include "engine/core/FrameLoop.h"
#include "engine/random/Random.h"
#include "tests/support/WavFile.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a short clip at a constant 0.5 and a folder path of its own process, and clears
// the shared audio and frame loop state afterwards. The folder is only named here; a test that
// writes to it must create it.
class AudioTest : public ::testing::Test {
protected:
    void TearDown() override {
        std::string ignored;
        // Recording stops before the folder is removed, since its file may be in there. The error
        // is dropped because many tests never start one.
        engine::Audio::StopRecording(ignored);
        engine::FrameLoop::ResetAll();
        fs::remove_all(folder);
    }
    fs::path folder = fs::temp_directory_path() / ("rd-audio-" + std::to_string(::getpid()));
    engine::AudioClip clip{std::vector<float>(1000, 0.5f)};
};

TEST_F(AudioTest, WithoutADeviceOrARecordingNothingIsQueued) {
    ASSERT_FALSE(engine::Audio::HasOutput());
    for (int i = 0; i < 100; ++i) engine::Audio::Play(clip);
    // Starts at 1 so that the 0 expected below must have been written by the mixer.
    float sample = 1;
    engine::Audio::mixer().Mix(&sample, 1);
    EXPECT_EQ(sample, 0.0f);
    EXPECT_EQ(engine::Audio::mixer().ActiveVoices(), 0);
    EXPECT_FALSE(engine::Audio::HasDevice());
}

TEST_F(AudioTest, ARecordingThatCannotBeCreatedSaysWhereAndWhy) {
    std::string error;
    // The parent folder is never created, so opening the file fails and the system's own reason
    // ends the message.
    const fs::path path = folder / "missing" / "run.wav";
    EXPECT_FALSE(engine::Audio::StartRecording(path, error));
    EXPECT_EQ(error, "cannot write '" + path.string() + "': No such file or directory");
    EXPECT_FALSE(engine::Audio::HasOutput());
}

TEST_F(AudioTest, TheSwitchOffSilencesWhatPlaysAndWhatComes) {
    fs::create_directories(folder);
    std::string error;
    // A running recording counts as an output, so Play queues sounds here even without a device.
    ASSERT_TRUE(engine::Audio::StartRecording(folder / "run.wav", error)) << error;
    engine::Audio::Play(clip);
    float sample = 0;
    engine::Audio::mixer().Mix(&sample, 1);
    EXPECT_FLOAT_EQ(sample, 0.5f);
    engine::Audio::SetEnabled(false);
    // The first clip has 999 samples left and this one is new, so silence in the next mix covers
    // both.
    engine::Audio::Play(clip);
    engine::Audio::mixer().Mix(&sample, 1);
    EXPECT_EQ(sample, 0.0f);
    EXPECT_EQ(engine::Audio::mixer().ActiveVoices(), 0);
    ASSERT_TRUE(engine::Audio::StopRecording(error)) << error;
    const auto wav = testing_support::ReadWav(folder / "run.wav");
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->sampleRate, engine::AudioClip::kSampleRate);
}

TEST(SynthTest, MakingSoundsDrawsNothingFromTheGamesRandomNumbers) {
    engine::Random::InitState(7);
    const float expected = engine::Random::value();
    // Seeding again restarts the sequence; a single draw by the synth would shift the next value
    // away from the expected one.
    engine::Random::InitState(7);
    engine::AudioClip made;
    engine::synth::Add(made, engine::synth::Noise{.fromHz = 500, .toHz = 3000, .envelope = {0.01f, 0, 0.1f}});
    engine::synth::Add(made, engine::synth::Tone{.fromHz = 100, .toHz = 50, .gain = 1, .envelope = {}});
    EXPECT_FLOAT_EQ(engine::Random::value(), expected);
    // And the noise is there: not silent, and the same every time.
    engine::AudioClip again;
    engine::synth::Add(again,
                       engine::synth::Noise{.fromHz = 500, .toHz = 3000, .envelope = {0.01f, 0, 0.1f}});
    engine::synth::Add(again, engine::synth::Tone{.fromHz = 100, .toHz = 50, .gain = 1, .envelope = {}});
    // Compares the samples exactly, so the noise must come out the same on each call.
    EXPECT_EQ(made.samples, again.samples);
    float peak = 0;
    for (float s : made.samples) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.1f);
}

}  // namespace
