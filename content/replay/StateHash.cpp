/*
 * Condenses the running game into one 64-bit number by feeding values, in a fixed sequence, to a
 * byte-wise hash. Recordings store the result, so changing the sequence, a value's width or the
 * set of values gives files recorded before the change a different closing hash on replay.
 */
#include "content/replay/StateHash.h"

#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

#include "content/autoplay/LevelTally.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/fighters/EnemyController.h"
#include "game/fighters/HumanoidHealthController.h"
#include "game/flow/LevelManager.h"

namespace content {
namespace {
class Fnv1a {
public:
    template <class T>
    requires std::is_trivially_copyable_v<T>
    void Add(const T& value) {
        // Works on the bytes as they lie in memory, so 0.0 and -0.0 count as different.
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char b : bytes) _hash = (_hash ^ b) * 0x100000001b3ull;
    }
    // A vector takes this overload, not the template, and goes in component by component, so no
    // padding bytes can slip in.
    void Add(engine::Vector3 v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
    void Add(engine::Quaternion q) {
        Add(q.x);
        Add(q.y);
        Add(q.z);
        Add(q.w);
    }
    uint64_t value() const { return _hash; }

private:
    uint64_t _hash = 0xcbf29ce484222325ull;
};

// A missing fighter (between levels, another scene) counts as NaN, which no health is.
float HealthOf(const HumanoidController* fighter) {
    const HumanoidHealthController* health = fighter ? fighter->HealthController() : nullptr;
    // The same NaN bytes go in each time, so a missing fighter hashes alike in both runs.
    return health ? health->GetHealth() : std::numeric_limits<float>::quiet_NaN();
}
}  // namespace

uint64_t StateHash() {
    Fnv1a h;
    const LevelManager* levels = LevelManager::Instance();
    h.Add(int32_t(levels ? levels->CurrentLevelIndex() : -1));
    h.Add(int32_t(engine::Time::frameCount()));
    h.Add(engine::Time::timeAsDouble());
    h.Add(engine::Time::fixedTimeAsDouble());
    h.Add(engine::Time::unscaledTimeAsDouble());
    h.Add(engine::Time::timeScale());
    h.Add(HealthOf(PlayerFighter()));
    h.Add(HealthOf(EnemyController::Instance()));
    const std::vector<engine::Rigidbody*> bodies = engine::FindObjectsOfType<engine::Rigidbody>();
    h.Add(uint64_t(bodies.size()));
    // The hash depends on order, so the same bodies listed differently would give another value.
    for (const engine::Rigidbody* body : bodies) {
        h.Add(body->position());
        h.Add(body->rotation());
        h.Add(body->velocity());
        h.Add(body->angularVelocity());
    }
    return h.value();
}

}  // namespace content
