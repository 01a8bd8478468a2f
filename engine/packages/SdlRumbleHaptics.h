#pragma once
// Vibration through SDL's game-controller rumble (the desktop build's stand-in for a phone's
// motor): the low-frequency motor takes the soft part of a vibration, the high-frequency one the
// sharp part. Without a controller nothing is felt; a controller plugged in later is picked up
// at the next vibration.

#include "engine/packages/HapticsBackend.h"
#include "engine/render/SdlHandles.h"

namespace engine {

class SdlRumbleHaptics final : public HapticsBackend {
public:
    SdlRumbleHaptics();
    ~SdlRumbleHaptics() override;
    void Vibrate(HapticType preset, float intensity, float sharpness, int milliseconds) override;
    bool HasController() const { return _controller != nullptr; }

private:
    void OpenFirstController();
    SdlControllerPtr _controller;
    bool _initialised = false;
};

}  // namespace engine
