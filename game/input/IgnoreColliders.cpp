/*
 * Pairs the groups in a full cross product during Awake, skipping references that resolve to null,
 * so groups passed to SetGroups after that change no collisions.
 */
#include "game/input/IgnoreColliders.h"

#include "engine/physics/Physics.h"

void IgnoreColliders::Awake() {
    if (_groupA.empty() || _groupB.empty()) return;
    const size_t countA = _groupA.size(), countB = _groupB.size();
    for (size_t i = 0; i < countA; ++i)
        for (size_t j = 0; j < countB; ++j)
            if (engine::Collider* a = _groupA[i].Get())
                if (engine::Collider* b = _groupB[j].Get()) engine::Physics::IgnoreCollision(*a, *b);
}
