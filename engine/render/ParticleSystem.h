#pragma once
// ParticleSystem: small round particles emitted from the object, drawn as discs.
//
// Emission: `rateOverTime` particles per second while playing, plus `bursts` at set times of each
// `duration`-long cycle (repeated when `looping`). Each particle starts with a lifetime, speed and
// size drawn from their ranges, `startColor`, and a direction from the emission shape (Circle: in
// the local x/y plane, the side view; Sphere: any direction; Cone: within `shapeAngle` degrees of
// local +y). Gravity pulls with `gravityModifier` times 9.81 units/s² downwards. Particles fade
// out and shrink towards `endSizeFactor` over their life.
//
// Local simulation space moves the particles with the object; world space leaves them where they
// were emitted. Play and Stop act on the children's systems too unless told otherwise; Stop ends
// emission and lets live particles finish (or clears them). Time is scaled game time.
// Random draws come from the system's own generator, so effects never disturb the game's
// global random sequence.

#include <vector>

#include "engine/core/Transient.h"
#include "engine/math/FloatRange.h"
#include "engine/math/Vector3.h"
#include "engine/random/Random.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class SimulationSpace { Local, World };
enum class ParticleShape { Circle, Sphere, Cone };

struct ParticleBurst {
    float time = 0;
    int count = 10;
};

class ParticleSystem : public Renderer {
    ENGINE_COMPONENT(ParticleSystem)

    float duration = 1;
    bool looping = true;
    bool playOnAwake = true;
    FloatRange startLifetime{1};
    FloatRange startSpeed{5};
    FloatRange startSize{0.2f};
    Color startColor = Color::white();
    float gravityModifier = 0;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 1000;
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
    ParticleShape shapeType = ParticleShape::Circle;
    float shapeRadius = 0;
    float shapeAngle = 25;
    bool fadeOut = true;
    float endSizeFactor = 1;

    struct Particle {
        Vector3 position;  // local or world, by simulation space
        Vector3 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 1;
        Color color;
    };

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    // Emits `count` particles at once, playing or not.
    void Emit(int count);
    bool isPlaying() const { return _state->playing; }
    bool isEmitting() const { return _state->playing && _state->emitting; }
    int particleCount() const { return int(_state->particles.size()); }
    const std::vector<Particle>& particles() const { return _state->particles; }
    // Advances the simulation by `seconds` (the frame does it with the scaled delta time).
    void Simulate(float seconds);

    void OnReuse() override;
    void ReserveStorage() override;
    // Makes room for its particles here (a scene's load for a system of the scene), not at its
    // first burst in play.
    void Awake() override { ReserveStorage(); }
    void Start() override;
    void Update() override;
    void Draw(Painter& painter, const Camera& camera) override;

private:
    struct State {
        std::vector<Particle> particles;
        bool playing = false;
        bool emitting = false;
        float time = 0;  // within the current cycle
        float rateCarry = 0;
        size_t nextBurst = 0;
        bool seeded = false;
        Xorshift128 rng{1};
    };
    template <class F>
    void ForSelfAndChildren(bool withChildren, F&& action);
    float Draw01();
    void EmitOne();
    // Room for what one play has alive at once: its bursts and its rate over a particle's
    // longest life, within maxParticles.
    size_t TypicalMostAlive() const;

    Transient<State> _state;
};

}  // namespace engine
