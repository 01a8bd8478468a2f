#pragma once
// QuadraticDrag: air drag growing with the square of the speed, on the body of its own object.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

namespace KelvoGames {

class QuadraticDrag : public engine::Behaviour {
    ENGINE_COMPONENT(QuadraticDrag)

    QuadraticDrag() = default;

    float quadraticDrag = 0.5f;

    void Awake() override;
    // Decelerates by quadraticDrag × speed² against the motion (mass independent).
    void FixedUpdate() override;

protected:
    engine::Ref<engine::Rigidbody> _rigidbody;
};

}  // namespace KelvoGames
