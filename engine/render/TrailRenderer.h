#pragma once
// TrailRenderer: a band behind a moving object. A point is laid down whenever the object has
// moved `minVertexDistance` from the last one; points older than `time` seconds (scaled game time)
// fall away. Width and colour run from `startWidth`/`startColor` at the object to
// `endWidth`/`endColor` at the oldest end. Widths are in world units.

#include <vector>

#include "engine/core/Transient.h"
#include "engine/render/Renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
    ENGINE_COMPONENT(TrailRenderer)

    float time = 0.5f;
    float startWidth = 0.5f;
    float endWidth = 0;
    Color startColor = Color::white();
    Color endColor = Color(1, 1, 1, 0);
    float minVertexDistance = 0.1f;
    bool emitting = true;

    struct Point {
        Vector3 position;
        double birth = 0;  // on the double clock: a float time makes ages jump in long sessions
    };

    // Forgets every laid-down point.
    void Clear() { _points->clear(); }
    int positionCount() const { return int(_points->size()); }
    const std::vector<Point>& points() const { return *_points; }

    void OnEnable() override;
    void LateUpdate() override;
    void Draw(Painter& painter, const Camera& camera) override;

private:
    // Oldest first. A vector rather than a deque: points come and go every frame, and a deque
    // allocates a new block every so many of them.
    Transient<std::vector<Point>> _points;
};

}  // namespace engine
