#pragma once
// PhysicsHost: the physics system as the physics worlds and the shared settings need it, so that
// neither needs the system that steps the worlds: to be in the frame loop (which steps the worlds
// and, at a reset, puts the settings back), and to take in the components that outlive their world.
// PhysicsSystem is the host (its source defines Get).

namespace engine {

class Behaviour;

class PhysicsHost {
public:
    virtual ~PhysicsHost() = default;

    static PhysicsHost& Get();

    // Brings the host into the frame loop unless it is there already.
    virtual void Join() = 0;
    // A physics component whose world went away while the component lives on (its object moved to
    // another scene): it joins the world of its current scene at the next step.
    virtual void Orphan(Behaviour& component) = 0;
};

}  // namespace engine
