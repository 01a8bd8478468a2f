/*
 * Holds the particle systems and the subscription that ties them to level completion.
 */
#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

// Confetti bursts when a level is won.
class WinAnimPlayer : public engine::Behaviour {
    ENGINE_COMPONENT(WinAnimPlayer)

    void Awake() override;
    void OnDestroy() override;
    void LevelUp(int /*level*/) { Play(); }
    void Play();
    void Stop();

    // Three empty slots: the 3 is a count, not an element. Slots left empty are skipped.
    std::vector<engine::Ref<engine::ParticleSystem>> _threeSources{3};

private:
    engine::SubscriptionId _sub = 0;
};
