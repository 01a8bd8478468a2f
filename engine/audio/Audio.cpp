#include "engine/audio/Audio.h"

#include <SDL.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SampleRing.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/FrameLoop.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
constexpr int kRate = AudioClip::kSampleRate;
// What the device asks for at once: about 12 ms, short enough that a sound starts with its frame.
constexpr int kDeviceSamples = 512;
// Room for a second of the device's output between two frames of the game.
constexpr size_t kCaptureSamples = kRate;
constexpr size_t kChunk = 4096;

struct AudioState {
    AudioMixer mixer;
    SDL_AudioDeviceID device = 0;
    bool enabled = true;
    WavWriter writer;
    // Set while a recording takes the device's output; read by the device's thread.
    std::atomic<SampleRing*> capture{nullptr};
    std::unique_ptr<SampleRing> captureRing;
    std::vector<float> chunk;
    double carry = 0;  // samples of the frames so far not yet rendered (a fraction of one)
};

AudioState& S();

void DeviceCallback(void* userdata, Uint8* stream, int bytes) {
    auto& state = *static_cast<AudioState*>(userdata);
    auto* out = reinterpret_cast<float*>(stream);
    const int count = bytes / int(sizeof(float));
    state.mixer.Mix(out, count);
    if (SampleRing* ring = state.capture.load(std::memory_order_acquire)) ring->Push(out, size_t(count));
}

// Moves what the device played, or renders this frame's share of the mix, into the file.
void WriteRecording(AudioState& s, bool frameEnded) {
    if (!s.writer.IsOpen()) return;
    if (SampleRing* ring = s.capture.load(std::memory_order_relaxed)) {
        while (size_t n = ring->Pop(s.chunk.data(), s.chunk.size())) s.writer.Write(s.chunk.data(), n);
        return;
    }
    if (!frameEnded) return;
    s.carry += double(Time::unscaledDeltaTime()) * kRate;
    auto due = size_t(std::floor(s.carry + 1e-6));
    s.carry -= double(due);
    while (due > 0) {
        const size_t n = due < s.chunk.size() ? due : s.chunk.size();
        s.mixer.Mix(s.chunk.data(), int(n));
        s.writer.Write(s.chunk.data(), n);
        due -= n;
    }
}

class AudioSystem final : public EngineSystem {
public:
    void OnEndOfFrame() override { WriteRecording(S(), true); }
    void OnReset() override {
        AudioState& s = S();
        std::string ignored;
        if (s.writer.IsOpen()) Audio::StopRecording(ignored);
        if (s.device) SDL_LockAudioDevice(s.device);
        s.mixer.Clear();
        if (s.device) SDL_UnlockAudioDevice(s.device);
        s.enabled = true;
        s.carry = 0;
    }
};

AudioState& S() {
    static AudioState state;
    static bool registered = [] {
        static AudioSystem system;
        FrameLoop::AddSystem(&system);
        return true;
    }();
    (void)registered;
    return state;
}
}  // namespace

void Audio::OpenDevice() {
    AudioState& s = S();
    if (s.device) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("AUDIO: no sound, the audio system did not start: ") + SDL_GetError());
        return;
    }
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = kDeviceSamples;
    want.callback = DeviceCallback;
    want.userdata = &s;
    SDL_AudioSpec got{};
    // No changes allowed: SDL converts to what the hardware takes, the mixer stays mono float.
    s.device = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (!s.device) {
        Log::Warning(std::string("AUDIO: no sound, no audio device could be opened: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    SDL_PauseAudioDevice(s.device, 0);
}

void Audio::CloseDevice() {
    AudioState& s = S();
    if (!s.device) return;
    std::string ignored;
    if (s.capture.load()) StopRecording(ignored);
    SDL_CloseAudioDevice(s.device);
    s.device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.mixer.Clear();
}

bool Audio::HasDevice() {
    return S().device != 0;
}

bool Audio::StartRecording(const std::filesystem::path& path, std::string& error) {
    AudioState& s = S();
    std::string ignored;
    StopRecording(ignored);
    if (!s.writer.Open(path, kRate, error)) return false;
    s.chunk.assign(kChunk, 0.0f);
    s.carry = 0;
    if (s.device) {
        s.captureRing = std::make_unique<SampleRing>(kCaptureSamples);
        s.capture.store(s.captureRing.get(), std::memory_order_release);
    }
    return true;
}

bool Audio::StopRecording(std::string& error) {
    AudioState& s = S();
    if (!s.writer.IsOpen()) return true;
    WriteRecording(s, false);
    if (s.capture.load()) {
        // Held only while the pointer changes: the callback never sees a ring being freed.
        SDL_LockAudioDevice(s.device);
        s.capture.store(nullptr);
        SDL_UnlockAudioDevice(s.device);
        s.captureRing.reset();
    }
    return s.writer.Close(error);
}

bool Audio::IsRecording() {
    return S().writer.IsOpen();
}

void Audio::SetEnabled(bool enabled) {
    AudioState& s = S();
    if (s.enabled && !enabled && HasOutput()) s.mixer.StopAll();
    s.enabled = enabled;
}

bool Audio::IsEnabled() {
    return S().enabled;
}

bool Audio::HasOutput() {
    const AudioState& s = S();
    return s.device != 0 || s.writer.IsOpen();
}

void Audio::Play(const AudioClip& clip, float gain) {
    AudioState& s = S();
    if (!s.enabled || !HasOutput()) return;
    s.mixer.Play(clip, gain);
}

AudioMixer& Audio::mixer() {
    return S().mixer;
}

}  // namespace engine
