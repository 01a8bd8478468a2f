/*
 * Emits, ages and draws small round particles, with all running data in _state. Start or a
 * caller's Play resets the clock and begins emission; Update then calls Simulate each time, which
 * ages the living, removes the dead and emits by rate and by burst through Emit and EmitOne.
 * Emission and life are separate: particles go on ageing after emission has ended or Stop was
 * called. Draw only reads the state and paints a circle for each particle in front of the camera.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
// Downward acceleration at a gravityModifier of 1, in units per second squared.
constexpr float kGravity = 9.81f;
}

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& action) {
    if (!withChildren) {
        action(*this);
        return;
    }
    // Inactive children are left alone, as they cannot run. Walked in place, without a list: a
    // level's end plays its effects in the middle of play.
    gameObject().ForEachComponentInChildren<ParticleSystem>(false, action);
}

// Gives a number from 0 up to but not including 1. The generator is seeded from the instance id at
// the first draw, so equal ids give equal sequences.
float ParticleSystem::Draw01() {
    State& s = *_state;
    if (!s.seeded) {
        // The lowest bit is set so that the seed cannot be zero, a value a xorshift generator may
        // never leave.
        s.rng = Xorshift128(uint32_t(uint64_t(GetInstanceID()) * 2654435761u) | 1u);
        s.seeded = true;
    }
    // The shift leaves 24 bits of a 32-bit draw, which a float holds exactly, so rounding cannot
    // bring the result up to 1.
    return float(s.rng.Next() >> 8) / float(1u << 24);
}

// Does nothing while a system is still emitting. One that has stopped emitting starts over, and
// its particles still alive stay. Bursts must be in time order because Simulate walks them with a
// single cursor and halts at the first one not yet due.
void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
        State& s = *p._state;
        if (s.playing && s.emitting) return;
        auto earlier = [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; };
        // Sorting takes a buffer; bursts are almost always set in order already.
        if (!std::is_sorted(p.bursts.begin(), p.bursts.end(), earlier))
            std::stable_sort(p.bursts.begin(), p.bursts.end(), earlier);
        s.playing = true;
        s.emitting = true;
        s.time = 0;
        s.rateCarry = 0;
        s.nextBurst = 0;
        // Bursts at time zero come out at once, not a frame later.
        p.Simulate(0);
    });
}

// Without `clear`, living particles move on and fade out, since Simulate ages them whether playing
// or not.
void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForSelfAndChildren(withChildren, [clear](ParticleSystem& p) {
        p._state->playing = false;
        p._state->emitting = false;
        if (clear) p._state->particles.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p._state->particles.clear(); });
}

// Works on a stopped system too, as neither this nor EmitOne looks at the playing flag.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    State& s = *_state;
    // At the limit a particle is dropped, not put off: a burst of 50 with room for 20 gives 20.
    if (int(s.particles.size()) >= maxParticles) return;
    // Room for a typical play at its first particle, rather than growing a few times as it fills.
    if (s.particles.capacity() == 0) s.particles.reserve(TypicalMostAlive());
    Particle p;
    float angle = Draw01() * 2 * Mathf::PI;
    Vector3 direction;
    switch (shapeType) {
        case ParticleShape::Circle:
            direction = {std::cos(angle), std::sin(angle), 0};
            break;
        case ParticleShape::Sphere: {
            // Drawing z evenly and fitting r to it spreads directions evenly over the sphere; two
            // even angles would crowd the poles.
            float z = Draw01() * 2 - 1, r = std::sqrt(std::max(0.0f, 1 - z * z));
            direction = {r * std::cos(angle), r * std::sin(angle), z};
            break;
        }
        case ParticleShape::Cone: {
            // The cone is flat, in the local x/y plane around +y: a shapeAngle of 30 gives -30 to
            // 30 degrees.
            float a = (Draw01() * 2 - 1) * shapeAngle * Mathf::Deg2Rad;
            direction = {-std::sin(a), std::cos(a), 0};
            break;
        }
    }
    // The square root spreads a Circle's particles evenly over its disc, where a plain draw would
    // crowd the centre. A draw of 0.25 lands at half the radius.
    Vector3 local = direction * (shapeRadius * std::sqrt(Draw01()));
    float speed = Mathf::Lerp(startSpeed.min, startSpeed.max, Draw01());
    // The floor keeps the lifetime above zero, as Draw divides by it.
    p.lifetime = std::max(1e-3f, Mathf::Lerp(startLifetime.min, startLifetime.max, Draw01()));
    p.size = Mathf::Lerp(startSize.min, startSize.max, Draw01());
    p.color = startColor;
    // World particles are placed once and stay behind when the object moves; local ones are kept
    // in its space and follow it, as Draw transforms them each time.
    if (simulationSpace == SimulationSpace::World) {
        p.position = transform().TransformPoint(local);
        p.velocity = transform().TransformDirection(direction) * speed;
    } else {
        p.position = local;
        p.velocity = direction * speed;
    }
    s.particles.push_back(p);
}

void ParticleSystem::OnReuse() {
    // As a new copy starts, with the particle storage kept; the next draw seeds from the new id.
    State& s = *_state;
    // Moved out before the reset, which would otherwise release the buffer.
    std::vector<Particle> particles = std::move(s.particles);
    particles.clear();
    s = State{};
    s.particles = std::move(particles);
}

void ParticleSystem::ReserveStorage() {
    const size_t room = TypicalMostAlive();
    if (_state->particles.capacity() < room) _state->particles.reserve(room);
}

// Estimates storage, not a limit. Looping with a duration of 2, a longest life of 3, 10 burst
// particles and a rate of 5 gives 10 * 3 cycles + 15 + 1 = 46, then capped by maxParticles.
size_t ParticleSystem::TypicalMostAlive() const {
    const float longest = std::max(startLifetime.min, startLifetime.max);
    int perCycle = 0;
    for (const ParticleBurst& b : bursts) perCycle += std::max(b.count, 0);
    // A looping system's bursts come once a cycle; as many cycles overlap as fit in a life, and one more.
    const float cycles = looping && duration > 0 ? std::ceil(longest / duration) + 1 : 1;
    // With a duration of zero or less, Simulate never ends emission, so the rate fills a whole
    // lifetime as in a loop.
    const float fromRate = std::max(rateOverTime, 0.0f) * (looping || duration <= 0 ? longest : std::min(longest, duration));
    const float most = float(perCycle) * cycles + std::ceil(fromRate) + 1;
    return size_t(std::clamp(most, 1.0f, float(std::max(maxParticles, 1))));
}

void ParticleSystem::Start() {
    // Starts this system alone; a child with playOnAwake set does so in its own Start.
    if (playOnAwake) Play(false);
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

void ParticleSystem::Simulate(float dt) {
    State& s = *_state;
    // Age what exists first, so particles born this step start at age zero.
    for (Particle& p : s.particles) {
        p.age += dt;
        p.velocity.y -= kGravity * gravityModifier * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(s.particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (s.playing && s.emitting) {
        s.time += dt;
        // The fraction of a particle is carried over: a rate of 10 at steps of 0.016 adds 0.16
        // each, so the seventh step reaches 1.12, emits one and keeps 0.12.
        s.rateCarry += rateOverTime * dt;
        int n = int(s.rateCarry);
        s.rateCarry -= float(n);
        Emit(n);
        // Runs before the end of the cycle is checked, so a burst due exactly at the end still
        // comes out.
        while (s.nextBurst < bursts.size() && bursts[s.nextBurst].time <= s.time)
            Emit(bursts[s.nextBurst++].count);
        if (duration > 0 && s.time >= duration) {
            if (looping) {
                // Keeps the overshoot so that cycles don't drift: 2.03 in a cycle of 2 goes on at
                // 0.03.
                s.time = std::fmod(s.time, duration);
                s.nextBurst = 0;
            } else {
                s.emitting = false;
            }
        }
    }
    // A system counts as playing until its last particle has died, not just until emission ends.
    if (s.playing && !s.emitting && s.particles.empty()) s.playing = false;
}

void ParticleSystem::Draw(Painter& painter, const Camera& camera) {
    const State& s = *_state;
    if (s.particles.empty()) return;
    const bool local = simulationSpace == SimulationSpace::Local;
    const float scale = local ? std::abs(transform().lossyScale().x) : 1.0f;
    for (const Particle& p : s.particles) {
        Vector3 world = local ? transform().TransformPoint(p.position) : p.position;
        Vector3 screen = camera.WorldToScreenPoint(world);
        if (!camera.orthographic && screen.z < camera.nearClipPlane) continue;
        // Stays below 1, since Simulate removes a particle once its age reaches its lifetime. At
        // age 0.5 of 2, t is 0.25: an endSizeFactor of 0 leaves 75% of the size, and fadeOut 75%
        // of the alpha.
        float t = p.age / p.lifetime;
        float size = p.size * scale * Mathf::LerpUnclamped(1, endSizeFactor, t);
        Color c = p.color;
        if (fadeOut) c.a *= 1 - t;
        // The size is a diameter, hence the half, turned into pixels at the particle's own depth.
        painter.FillCircle({screen.x, screen.y}, size * 0.5f * camera.PixelsPerUnitAt(screen.z), c);
    }
}

}  // namespace engine
