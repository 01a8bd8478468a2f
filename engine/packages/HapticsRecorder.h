#pragma once
// The back end of headless runs and tests: remembers every vibration instead of playing it.

#include <vector>

#include "engine/packages/HapticsBackend.h"

namespace engine {

class HapticsRecorder final : public HapticsBackend {
public:
    struct Entry {
        HapticType preset;
        float intensity;
        float sharpness;
        int milliseconds;
    };
    void Vibrate(HapticType preset, float intensity, float sharpness, int milliseconds) override {
        entries.push_back({preset, intensity, sharpness, milliseconds});
    }
    std::vector<Entry> entries;
};

}  // namespace engine
