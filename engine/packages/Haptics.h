#pragma once
// Haptics: the package the game vibrates through. A global switch turns every vibration on or off
// (off: nothing reaches the device); presets and single vibrations go to the installed back end:
// SDL controller rumble in the window build, a HapticsRecorder headless and in tests (the
// default, and what a fresh start goes back to).

#include <memory>

#include "engine/packages/HapticType.h"
#include "engine/packages/HapticsBackend.h"
#include "engine/packages/HapticsRecorder.h"

namespace engine {

class Haptics {
public:
    struct Pulse {
        float intensity;
        float sharpness;
        int milliseconds;
    };
    // The vibration a preset plays (None: nothing, zero length).
    static Pulse PresetPulse(HapticType type);

    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    static void Play(HapticType type);
    // One short vibration; intensity and sharpness are clamped to 0..1.
    static void PlayTransient(float intensity, float sharpness);

    static void SetBackend(std::unique_ptr<HapticsBackend> backend);
    static HapticsBackend& backend();
    // Installs a fresh recorder and returns it.
    static HapticsRecorder& UseRecorder();
    // Switch on, a fresh recorder.
    static void Reset();
};

}  // namespace engine
