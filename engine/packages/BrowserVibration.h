#pragma once
// Vibration through the browser's vibration call (navigator.vibrate), where the browser has one;
// elsewhere nothing is felt. The call takes only a length, so intensity and sharpness go unused.

#include "engine/packages/HapticsBackend.h"

namespace engine {

class BrowserVibration final : public HapticsBackend {
public:
    void Vibrate(HapticType preset, float intensity, float sharpness, int milliseconds) override;
};

}  // namespace engine
