// The mixer: overlapping sounds pass the limiter without clipping, starts of one sound a few
// milliseconds apart are one sound, and with every voice busy a new sound takes the voice that is
// furthest through its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace {

engine::AudioClip Constant(float level, int samples) {
    return engine::AudioClip{std::vector<float>(size_t(samples), level)};
}

float Peak(const std::vector<float>& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::abs(v));
    return p;
}

TEST(AudioMixerTest, ManyLoudSoundsTogetherStayUnderTheCeiling) {
    auto mixer = std::make_unique<engine::AudioMixer>();
    std::vector<engine::AudioClip> clips;
    for (int i = 0; i < engine::AudioMixer::kVoices; ++i) clips.push_back(Constant(0.9f, 2000));
    for (const auto& clip : clips) mixer->Play(clip, 1);
    std::vector<float> out(1000);
    mixer->Mix(out.data(), int(out.size()));
    EXPECT_EQ(mixer->ActiveVoices(), engine::AudioMixer::kVoices);
    EXPECT_LE(Peak(out), engine::AudioMixer::kCeiling + 1e-5f);
    // Limited, not silenced.
    EXPECT_GT(Peak(out), engine::AudioMixer::kCeiling * 0.99f);
}

TEST(AudioMixerTest, AQuietSoundPassesUnchanged) {
    auto mixer = std::make_unique<engine::AudioMixer>();
    const auto clip = Constant(0.5f, 100);
    mixer->Play(clip, 0.5f);
    std::vector<float> out(200);
    mixer->Mix(out.data(), int(out.size()));
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    EXPECT_FLOAT_EQ(out[99], 0.25f);
    EXPECT_EQ(out[100], 0.0f);
    EXPECT_EQ(mixer->ActiveVoices(), 0);
}

TEST(AudioMixerTest, StartsOfOneSoundCloseTogetherAreMerged) {
    struct Case {
        int apartSamples;
        int voices;
    };
    const Case cases[] = {
        {0, 1}, {engine::AudioMixer::kMergeSamples - 1, 1}, {engine::AudioMixer::kMergeSamples, 2}};
    for (const Case& c : cases) {
        auto mixer = std::make_unique<engine::AudioMixer>();
        const auto clip = Constant(0.1f, 10000);
        std::vector<float> out(size_t(std::max(1, c.apartSamples)));
        mixer->Play(clip, 0.3f);
        if (c.apartSamples > 0) mixer->Mix(out.data(), c.apartSamples);
        mixer->Play(clip, 0.6f);
        float sample = 0;
        mixer->Mix(&sample, 1);
        EXPECT_EQ(mixer->ActiveVoices(), c.voices) << c.apartSamples << " samples apart";
        // Merged, the louder request sets the level; apart, both sound.
        EXPECT_FLOAT_EQ(sample, c.voices == 1 ? 0.06f : 0.09f) << c.apartSamples << " samples apart";
    }
}

TEST(AudioMixerTest, WithEveryVoiceBusyANewSoundTakesTheOneFurthestThrough) {
    auto mixer = std::make_unique<engine::AudioMixer>();
    // Sixteen quiet sounds at once; the first is short, so its voice comes free for a newer one.
    std::vector<engine::AudioClip> clips;
    clips.push_back(Constant(0.001f, 100));
    for (int i = 1; i < engine::AudioMixer::kVoices; ++i) clips.push_back(Constant(0.001f, 100000));
    for (const auto& clip : clips) mixer->Play(clip, 1);
    std::vector<float> out(300);
    mixer->Mix(out.data(), int(out.size()));
    const auto newest = Constant(0.1f, 100000);
    mixer->Play(newest, 1);
    mixer->Mix(out.data(), int(out.size()));
    ASSERT_EQ(mixer->ActiveVoices(), engine::AudioMixer::kVoices);

    const auto loud = Constant(0.5f, 100000);
    mixer->Play(loud, 1);
    mixer->Mix(out.data(), int(out.size()));
    EXPECT_EQ(mixer->ActiveVoices(), engine::AudioMixer::kVoices);
    // An old quiet one made way: the newest plays on beside the loud one and fourteen quiet ones.
    EXPECT_NEAR(out[0], 0.5f + 0.1f + 14 * 0.001f, 1e-5f);
}

TEST(AudioMixerTest, StopAllSilencesAtTheNextMix) {
    auto mixer = std::make_unique<engine::AudioMixer>();
    const auto clip = Constant(0.5f, 10000);
    mixer->Play(clip, 1);
    std::vector<float> out(10);
    mixer->Mix(out.data(), int(out.size()));
    mixer->StopAll();
    mixer->Mix(out.data(), int(out.size()));
    EXPECT_EQ(Peak(out), 0.0f);
    EXPECT_EQ(mixer->ActiveVoices(), 0);
}

}  // namespace
