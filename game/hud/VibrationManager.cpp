/*
 * Saves and applies the vibration setting and starts vibrations; both kinds of vibration share one
 * flag, so the first request of a frame wins.
 */
#include "game/hud/VibrationManager.h"

#include "engine/packages/Haptics.h"
#include "engine/prefs/Prefs.h"

void VibrationManager::OnHapticStateChanged(bool isOn) {
    // Stored as 1 or 0; Init, by contrast, applies a setting without storing it.
    engine::Prefs::SetInt(IsVibrationOn, isOn ? 1 : 0);
    ChangeHapticState(isOn);
}

void VibrationManager::ChangeHapticState(bool isOn) {
    engine::Haptics::SetEnabled(isOn);
}

void VibrationManager::Haptic(engine::HapticType type) {
    // A request while vibration is off still uses up the frame's vibration.
    if (_isHapticPlayedOnThisFrame) return;
    _isHapticPlayedOnThisFrame = true;
    engine::Haptics::Play(type);
}

void VibrationManager::TransientHaptic(float intensity, float sharpness) {
    if (_isHapticPlayedOnThisFrame) return;
    _isHapticPlayedOnThisFrame = true;
    engine::Haptics::PlayTransient(intensity, sharpness);
}
