/*
 * Sends vibration requests to one replaceable back end, guarded by a global switch. All state
 * lives in a single object reached through H(), which also hooks the package into the engine's
 * reset on first use. Play looks a preset up in PresetPulse, while PlayTransient takes its
 * strength from the caller.
 */
#include "engine/packages/Haptics.h"

#include <algorithm>

#include "engine/core/EngineSystem.h"
#include "engine/core/FrameLoop.h"

namespace engine {
namespace {
struct HapticsState {
    bool enabled = true;
    std::unique_ptr<HapticsBackend> backend = std::make_unique<HapticsRecorder>();
};

// A fresh start of the engine (tests) puts the package back as it starts.
class HapticsReset final : public EngineSystem {
public:
    void OnReset() override { Haptics::Reset(); }
};

// Function-local statics are initialized once, so the reset system is added a single time however
// often this runs. Being static, it also outlives the pointer's use by the frame loop during the
// run.
HapticsState& H() {
    static HapticsState state;
    static bool registered = [] {
        static HapticsReset reset;
        FrameLoop::AddSystem(&reset);
        return true;
    }();
    (void)registered;
    return state;
}
}  // namespace

Haptics::Pulse Haptics::PresetPulse(HapticType type) {
    switch (type) {
        case HapticType::Selection:
            return {0.35f, 0.9f, 15};
        case HapticType::Success:
            return {0.7f, 0.5f, 120};
        case HapticType::Warning:
            return {0.8f, 0.6f, 150};
        case HapticType::Failure:
            return {1.0f, 0.4f, 220};
        case HapticType::LightImpact:
            return {0.35f, 0.5f, 25};
        case HapticType::MediumImpact:
            return {0.6f, 0.5f, 35};
        case HapticType::HeavyImpact:
            return {1.0f, 0.5f, 50};
        case HapticType::RigidImpact:
            return {0.8f, 1.0f, 25};
        case HapticType::SoftImpact:
            return {0.6f, 0.0f, 50};
        case HapticType::None:
            break;
    }
    // None and any value outside the enum end up here; the zero length makes Play do nothing.
    return {0, 0, 0};
}

void Haptics::SetEnabled(bool enabled) {
    H().enabled = enabled;
}
bool Haptics::IsEnabled() {
    return H().enabled;
}

void Haptics::Play(HapticType type) {
    HapticsState& h = H();
    Pulse p = PresetPulse(type);
    if (!h.enabled || p.milliseconds <= 0) return;
    h.backend->Vibrate(type, p.intensity, p.sharpness, p.milliseconds);
}

void Haptics::PlayTransient(float intensity, float sharpness) {
    HapticsState& h = H();
    if (!h.enabled) return;
    // A single vibration belongs to no preset, so the back end gets None with real strengths and
    // must not take None for silence.
    h.backend->Vibrate(HapticType::None, std::clamp(intensity, 0.0f, 1.0f), std::clamp(sharpness, 0.0f, 1.0f),
                       20);
}

void Haptics::SetBackend(std::unique_ptr<HapticsBackend> backend) {
    // A null argument installs a recorder, so the pointer is never empty and backend() and the
    // play functions can dereference it unchecked.
    H().backend = backend ? std::move(backend) : std::make_unique<HapticsRecorder>();
}

// The reference is good only until the back end is next replaced, by SetBackend, UseRecorder or
// Reset.
HapticsBackend& Haptics::backend() {
    return *H().backend;
}

HapticsRecorder& Haptics::UseRecorder() {
    auto recorder = std::make_unique<HapticsRecorder>();
    // Taken before the move, which empties the local pointer but leaves the recorder at the same
    // address.
    HapticsRecorder& ref = *recorder;
    H().backend = std::move(recorder);
    return ref;
}

void Haptics::Reset() {
    HapticsState& h = H();
    h.enabled = true;
    h.backend = std::make_unique<HapticsRecorder>();
}

}  // namespace engine
