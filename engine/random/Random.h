#pragma once
#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// The one global pseudo-random generator (xorshift128). Our own, so a seed yields the same
// sequence on every platform and standard library.
class Random {
public:
    struct State {
        uint32_t x, y, z, w;
        bool operator==(const State&) const = default;
    };

    static void InitState(int seed);
    // Back to the state every process starts with.
    static void Reset();
    static State GetState();
    static void SetState(State state);

    // Integer in [min, max): a max below min draws from (max, min]; equal bounds give min.
    static int Range(int min, int max);
    // Float in [min, max], both ends included.
    static float Range(float min, float max);
    // Float in [0, 1], both ends included.
    static float value();
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();

    // The raw 32-bit draw; other generators seeded from this one use it.
    static uint32_t NextUInt();
};

// A generator of the same kind with its own state, for code that must not disturb the global one.
class Xorshift128 {
public:
    explicit Xorshift128(uint32_t seed);
    uint32_t Next();
    // In [0, bound) for bound > 0.
    int NextInt(int bound);

    Random::State state;
};

}  // namespace engine
