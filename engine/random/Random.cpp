/*
 * Draws pseudo-random integers, floats and points from a four-word state. Seeded expands one seed
 * into that state, and Step advances it by one 32-bit draw. The Random functions share one global
 * state, so an extra draw anywhere shifts what later callers get, while Xorshift128 keeps its own.
 */
#include "engine/random/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
Random::State Seeded(uint32_t seed) {
    // Each word from the previous one through the Mersenne Twister's initialisation multiplier.
    Random::State s;
    s.x = seed;
    // The + 1 keeps seed 0 from giving four zero words, a state Step could never leave: x = 0
    // gives y = 1.
    s.y = s.x * 1812433253u + 1u;
    s.z = s.y * 1812433253u + 1u;
    s.w = s.z * 1812433253u + 1u;
    return s;
}

uint32_t Step(Random::State& s) {
    uint32_t t = s.x ^ (s.x << 11);
    s.x = s.y;
    s.y = s.z;
    s.z = s.w;
    s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
    return s.w;
}

constexpr uint32_t kStartSeed = 0x2545F491u;

Random::State& Global() {
    static Random::State state = Seeded(kStartSeed);
    return state;
}
}  // namespace

void Random::InitState(int seed) { Global() = Seeded(static_cast<uint32_t>(seed)); }
void Random::Reset() { Global() = Seeded(kStartSeed); }
Random::State Random::GetState() { return Global(); }
void Random::SetState(State state) { Global() = state; }
uint32_t Random::NextUInt() { return Step(Global()); }

int Random::Range(int min, int max) {
    // Equal bounds take no draw, so the sequence does not advance.
    if (min == max) return min;
    uint32_t r = NextUInt();
    if (min < max) {
        uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
        return static_cast<int>(static_cast<int64_t>(min) + r % span);
    }
    // Counts down from min, which is included: Range(5, 2) has span 3 and yields 5, 4 or 3.
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(min) - max);
    return static_cast<int>(static_cast<int64_t>(min) - r % span);
}

float Random::value() { return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f; }

float Random::Range(float min, float max) {
    float t = value();
    return min + (max - min) * t;
}

Vector2 Random::insideUnitCircle() {
    float angle = value() * 6.2831853f;
    // The square root evens out the density, since area grows with the square of the radius.
    float radius = std::sqrt(value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

Vector3 Random::onUnitSphere() {
    float z = Range(-1.0f, 1.0f);
    float angle = value() * 6.2831853f;
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

Vector3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(value()); }

Xorshift128::Xorshift128(uint32_t seed) : state(Seeded(seed)) {}
uint32_t Xorshift128::Next() { return Step(state); }
// A bound of 0 or less leaves the state as it was.
int Xorshift128::NextInt(int bound) { return bound <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint32_t>(bound)); }

}  // namespace engine
