#pragma once
// Audio: sound effects mixed into one stream. A windowed run opens the audio device once (a
// missing device is one warning; the game plays on without sound); any run may also record the
// mix into a WAV file. With neither a device nor a recording (a headless run), playing does
// nothing and no device is touched. A recording without a device renders the mix on the game's
// thread, one frame of samples per frame, so a headless recording follows the virtual clock.
//
// A global switch (the player's sound setting) silences everything: off, nothing new plays and
// what plays stops.

#include <filesystem>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioMixer;

class Audio {
public:
    static void OpenDevice();
    static void CloseDevice();
    static bool HasDevice();

    // False, with the reason in `error`, when the file cannot be created.
    static bool StartRecording(const std::filesystem::path& path, std::string& error);
    // Writes what is still buffered and closes the file; false, with the reason, when writing failed.
    static bool StopRecording(std::string& error);
    static bool IsRecording();

    static void SetEnabled(bool enabled);
    static bool IsEnabled();
    // Whether a played sound goes anywhere (a device or a recording).
    static bool HasOutput();

    // `gain` from 0 to 1 scales the clip. The clip must outlive its playing.
    static void Play(const AudioClip& clip, float gain = 1);

    // The mixer behind the device or the recording (tests).
    static AudioMixer& mixer();
};

}  // namespace engine
