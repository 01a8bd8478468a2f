/*
 * Instantiates each assigned effect at the spawn position and destroys the copy after five
 * seconds.
 */
#include "game/fighters/ParticleSystemLoader.h"

#include "engine/core/World.h"

void ParticleSystemLoader::LoadAll() {
    for (auto& effect : _particleSystems)
        if (effect)
            engine::Destroy(&engine::Instantiate(*effect, _spawnPostion, engine::Quaternion::identity()), 5);
}
