#pragma once
#include "game/fighters/BodyType.h"

// The game's one way to make a sound: keeps the player's setting under "IsSoundOn" (1 on, 0 off;
// absent means on), switches the audio accordingly and turns the game's moments into effects.
// Where the audio goes nowhere (a headless run without a recording) nothing is synthesised.
class SoundManager {
public:
    static constexpr const char* IsSoundOn = "IsSoundOn";

    // Stores the setting and applies it.
    static void OnSoundStateChanged(bool isOn);
    // Applies a setting without storing it; builds the effects ahead of play when they can be heard.
    static void Init(bool isOn);
    static bool IsOn();

    // Strength from 0 (the weakest launch) to 1 (the strongest).
    static void PlayLaunch(float strength);
    // The struck part's hit magnitude, as damage is computed from it.
    static void PlayHit(int magnitude, BodyType bodyType);
    static void PlayStun();
    static void PlayShockwave(bool enlarged);
    static void PlayTrampoline();
    static void PlayLanding();
    static void PlayWin();
    static void PlayLoss();
    static void PlayButton();
    static void PlayMoveAccepted();
    static void PlayMoveRejected();

    // Hit magnitudes from the weakest strike that counts up to this are heard from soft to loud.
    static constexpr int kWeakestHit = 20;
    static constexpr int kStrongestHit = 70;
};
