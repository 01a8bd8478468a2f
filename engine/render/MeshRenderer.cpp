#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"

namespace engine {
namespace {
// Projects the points; false when any of them is not in front of the camera.
bool ProjectAll(const Camera& camera, const std::vector<Vector3>& world, std::vector<Vector2>& out) {
    out.clear();
    for (Vector3 p : world) {
        Vector3 s = camera.WorldToScreenPoint(p);
        if (!camera.orthographic && s.z < camera.nearClipPlane) return false;
        out.push_back({s.x, s.y});
    }
    return true;
}

// Adds the outline points of a ball: a circle of the ball's projected radius around its centre.
bool AddBall(const Camera& camera, Vector3 center, float radius, std::vector<Vector2>& out) {
    Vector3 s = camera.WorldToScreenPoint(center);
    if (!camera.orthographic && s.z < camera.nearClipPlane) return false;
    float r = radius * camera.PixelsPerUnitAt(s.z);
    std::vector<Vector2> circle;
    shapes::Circle({s.x, s.y}, r, Painter::SegmentsFor(r), circle);
    out.insert(out.end(), circle.begin(), circle.end());
    return true;
}
}  // namespace

void MeshRenderer::Draw(Painter& painter, const Camera& camera) {
    const Transform& t = transform();
    Vector3 scale = t.lossyScale();
    std::vector<Vector2> outline;
    bool visible = true;
    switch (mesh) {
        case PrimitiveMesh::Box: {
            std::vector<Vector3> corners;
            for (int i = 0; i < 8; ++i)
                corners.push_back(
                    t.TransformPoint({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f}));
            visible = ProjectAll(camera, corners, outline);
            break;
        }
        case PrimitiveMesh::Quad: {
            std::vector<Vector3> corners = {
                t.TransformPoint({-0.5f, -0.5f, 0}), t.TransformPoint({0.5f, -0.5f, 0}),
                t.TransformPoint({0.5f, 0.5f, 0}), t.TransformPoint({-0.5f, 0.5f, 0})};
            visible = ProjectAll(camera, corners, outline);
            break;
        }
        case PrimitiveMesh::Sphere: {
            float radius = 0.5f * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
            visible = AddBall(camera, t.position(), radius, outline);
            break;
        }
        case PrimitiveMesh::Capsule: {
            // Two end balls on the local y axis; the silhouette is their hull.
            float radius = 0.5f * std::max(std::abs(scale.x), std::abs(scale.z));
            float halfSpan = std::max(0.0f, std::abs(scale.y) * 1.0f - radius);
            Vector3 axis = t.up() * halfSpan;
            visible = AddBall(camera, t.position() + axis, radius, outline) &&
                      AddBall(camera, t.position() - axis, radius, outline);
            break;
        }
    }
    if (!visible || outline.size() < 3) return;
    shapes::ConvexHull(outline);
    Color fill = MaterialColor(Material::kColor, Color::white());
    const MaterialPtr& m = sharedMaterial();
    if (m && m->HasColor(Material::kOutlineColor)) {
        float depth = camera.WorldToCameraSpace(t.position()).z;
        float width = m->GetFloatOr(Material::kOutlineWidth, kDefaultOutline) * camera.PixelsPerUnitAt(depth);
        painter.FillConvexOutlined(outline, fill, m->GetColor(Material::kOutlineColor), width);
    } else {
        painter.FillConvex(outline, fill);
    }
}

}  // namespace engine
