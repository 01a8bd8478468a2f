#pragma once
// ReplayTrail: the finger's trail over a watched replay: a dot where each pointer pressed, moved,
// let go or is held this frame, and fading dots where they were in the last frames. It lets every
// pointer through to what lies under it.

#include <deque>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class Image;
class Scene;
}  // namespace engine

class ReplayTrail : public engine::Behaviour {
    ENGINE_COMPONENT(ReplayTrail)

    // A canvas over everything else in `scene` with the trail's dots.
    static ReplayTrail& Create(engine::Scene& scene);

    void LateUpdate() override;

    static constexpr int kDots = 24;

private:
    std::vector<engine::Ref<engine::Image>> _dots;
    // Newest first: where the pointers were, frame by frame (empty for a frame without any).
    std::deque<std::vector<engine::Vector2>> _history;
};
