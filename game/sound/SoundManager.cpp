/*
 * Turns game moments into calls to the audio engine. Each play method gets the effects through
 * Bank and does nothing when that returns null. Launches and hits first reduce their input to a
 * strength from 0 to 1, which sets both the variant and the volume; the others play a fixed clip.
 */
#include "game/sound/SoundManager.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/prefs/Prefs.h"
#include "game/sound/SoundBank.h"

namespace {
// Null when nothing would be heard, so a silent run never builds the effects.
const SoundBank* Bank() {
    if (!engine::Audio::IsEnabled() || !engine::Audio::HasOutput()) return nullptr;
    return &SoundBank::Get();
}
}  // namespace

void SoundManager::OnSoundStateChanged(bool isOn) {
    engine::Prefs::SetInt(IsSoundOn, isOn ? 1 : 0);
    Init(isOn);
}

void SoundManager::Init(bool isOn) {
    engine::Audio::SetEnabled(isOn);
    // The result is dropped on purpose: the call is made only to build the effects now. It must
    // follow SetEnabled, because Bank checks that state.
    Bank();
}

bool SoundManager::IsOn() {
    return engine::Audio::IsEnabled();
}

void SoundManager::PlayLaunch(float strength) {
    if (const SoundBank* bank = Bank()) {
        // StrengthIndex clamps its own result, but the volume below uses the strength directly.
        strength = std::clamp(strength, 0.0f, 1.0f);
        engine::Audio::Play(bank->launch[SoundBank::StrengthIndex(strength)], 0.6f + 0.4f * strength);
    }
}

void SoundManager::PlayHit(int magnitude, BodyType bodyType) {
    const SoundBank* bank = Bank();
    if (!bank) return;
    // A magnitude of 45 gives (45 - 20) / 50 = 0.5, so variant 1 at volume 0.825. The casts keep
    // this from being an integer division.
    const float strength =
        std::clamp(float(magnitude - kWeakestHit) / float(kStrongestHit - kWeakestHit), 0.0f, 1.0f);
    const auto& clips = bodyType == BodyType::Head ? bank->headHit : bank->bodyHit;
    engine::Audio::Play(clips[SoundBank::StrengthIndex(strength)], 0.65f + 0.35f * strength);
}

namespace {
// Takes a pointer to a member, so the caller can name a clip without touching the bank, which may
// not be built.
void PlayFromBank(engine::AudioClip SoundBank::*clip) {
    if (const SoundBank* bank = Bank()) engine::Audio::Play(bank->*clip);
}
}  // namespace

void SoundManager::PlayStun() {
    PlayFromBank(&SoundBank::stun);
}

void SoundManager::PlayShockwave(bool enlarged) {
    if (const SoundBank* bank = Bank())
        engine::Audio::Play(enlarged ? bank->enlargedShockwave : bank->shockwave, enlarged ? 1.0f : 0.5f);
}

void SoundManager::PlayTrampoline() {
    PlayFromBank(&SoundBank::trampoline);
}

void SoundManager::PlayLanding() {
    PlayFromBank(&SoundBank::landing);
}

void SoundManager::PlayWin() {
    PlayFromBank(&SoundBank::win);
}

void SoundManager::PlayLoss() {
    PlayFromBank(&SoundBank::loss);
}

void SoundManager::PlayButton() {
    PlayFromBank(&SoundBank::button);
}

void SoundManager::PlayMoveAccepted() {
    PlayFromBank(&SoundBank::moveAccepted);
}

void SoundManager::PlayMoveRejected() {
    PlayFromBank(&SoundBank::moveRejected);
}
