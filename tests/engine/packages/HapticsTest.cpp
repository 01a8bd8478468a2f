/*
 * Checks which haptic calls end up as recorded entries, using a recorder in place of a real
 * device. Both calls and resets go through shared static state, so the test resets it before
 * installing the recorder.
 */
#include <gtest/gtest.h>

#include "engine/core/FrameLoop.h"
#include "engine/packages/Haptics.h"

using namespace engine;

TEST(HapticsTest, PresetsAndSingleVibrationsReachTheBackEndOnlyWhileEnabled) {
    FrameLoop::ResetAll();
    HapticsRecorder& rec = Haptics::UseRecorder();
    Haptics::Play(HapticType::MediumImpact);
    Haptics::PlayTransient(2, -1);  // clamped
    Haptics::Play(HapticType::None);
    // Three calls leave two entries because None records nothing.
    ASSERT_EQ(rec.entries.size(), 2u);
    EXPECT_EQ(rec.entries[0].preset, HapticType::MediumImpact);
    EXPECT_GT(rec.entries[0].milliseconds, 0);
    EXPECT_FLOAT_EQ(rec.entries[1].intensity, 1);
    EXPECT_FLOAT_EQ(rec.entries[1].sharpness, 0);

    Haptics::SetEnabled(false);
    Haptics::Play(HapticType::HeavyImpact);
    Haptics::PlayTransient(0.5f, 0.5f);
    EXPECT_EQ(rec.entries.size(), 2u);

    // Every preset of the package plays something distinct from nothing.
    Haptics::SetEnabled(true);
    for (int t = 0; t <= 8; ++t) EXPECT_GT(Haptics::PresetPulse(HapticType(t)).milliseconds, 0) << t;
    // A fresh start switches haptics back on with an empty recorder.
    Haptics::SetEnabled(false);
    FrameLoop::ResetAll();
    EXPECT_TRUE(Haptics::IsEnabled());
    // The back end is fetched again after the reset instead of going through rec.
    EXPECT_TRUE(dynamic_cast<HapticsRecorder&>(Haptics::backend()).entries.empty());
}
