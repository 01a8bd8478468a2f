#pragma once
#include "engine/core/Behaviour.h"
#include "engine/packages/HapticType.h"

// The game's one way to vibrate: keeps the player's setting under "IsVibrationOn", switches the
// haptics package accordingly and lets at most one vibration start per frame. The scene's
// instance only clears that once-per-frame flag after every frame's updates.
class VibrationManager : public engine::Behaviour {
    ENGINE_COMPONENT(VibrationManager)

    static constexpr const char* IsVibrationOn = "IsVibrationOn";

    void LateUpdate() override { _isHapticPlayedOnThisFrame = false; }

    static void OnHapticStateChanged(bool isOn);
    static void Init(bool isOn) { ChangeHapticState(isOn); }
    static void Haptic(engine::HapticType type);
    static bool PlayedThisFrame() { return _isHapticPlayedOnThisFrame; }

    static void OnStep() { Haptic(engine::HapticType::LightImpact); }
    static void OnHitTree() { Haptic(engine::HapticType::RigidImpact); }
    static void OnConsumeAxe() { Haptic(engine::HapticType::SoftImpact); }
    static void OnExchangeWood() { Haptic(engine::HapticType::RigidImpact); }
    static void OnConsumeWood() { Haptic(engine::HapticType::RigidImpact); }
    static void OnHitMultiplier() { Haptic(engine::HapticType::MediumImpact); }

private:
    static void ChangeHapticState(bool isOn);
    static void TransientHaptic(float intensity, float sharpness);
    static inline bool _isHapticPlayedOnThisFrame = false;
};
