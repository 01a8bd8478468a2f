#pragma once
// RigidbodyResetter: remembers, when created, the local pose of every body on its object and its
// active descendants, and puts them all back (at rest) on Reset(). Bodies added later are not
// reset.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"

class RigidbodyResetter : public engine::Behaviour {
    ENGINE_COMPONENT(RigidbodyResetter)

    RigidbodyResetter() = default;

    void Awake() override;
    void Reset();

    int bodyCount() const { return int(_bodies.size()); }

protected:
    std::vector<engine::Ref<engine::Rigidbody>> _bodies;
    std::vector<engine::Quaternion> _localRotations;
    std::vector<engine::Vector3> _localPositions;
};
