#pragma once
// What the haptics package asks of a device: one vibration of an intensity and a sharpness (both
// 0..1) lasting some milliseconds. Presets are turned into these by the package.

#include "engine/packages/HapticType.h"

namespace engine {

class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    // `preset` is the preset the vibration comes from, or None for a single vibration.
    virtual void Vibrate(HapticType preset, float intensity, float sharpness, int milliseconds) = 0;
};

}  // namespace engine
