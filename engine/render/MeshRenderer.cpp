#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"

namespace engine {
namespace {
// A box or a quad: its corners in world space and its edges as pairs of corner indices.
struct Solid {
    std::vector<Vector3> corners;
    std::vector<std::array<int, 2>> edges;
};

Solid SolidOf(const Transform& t, PrimitiveMesh mesh) {
    Solid s;
    if (mesh == PrimitiveMesh::Box) {
        for (int i = 0; i < 8; ++i)
            s.corners.push_back(
                t.TransformPoint({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f}));
        for (int i = 0; i < 8; ++i)
            for (int bit : {1, 2, 4})
                if (!(i & bit)) s.edges.push_back({i, i | bit});
    } else {
        s.corners = {t.TransformPoint({-0.5f, -0.5f, 0}), t.TransformPoint({0.5f, -0.5f, 0}),
                     t.TransformPoint({0.5f, 0.5f, 0}), t.TransformPoint({-0.5f, 0.5f, 0})};
        s.edges = {{0, 1}, {1, 2}, {2, 3}, {3, 0}};
    }
    return s;
}

// Projects the part of a convex solid in front of the near plane: its corners there and the
// points where its edges cross the plane, whose hull is the cut solid's outline. A solid reaching
// behind a close camera keeps the part the camera sees. `meanDepth` is the points' mean depth (the
// centre's for an uncut box). False when nothing is in front.
bool ProjectClipped(const Camera& camera, const Solid& solid, std::vector<Vector2>& out, float& meanDepth) {
    out.clear();
    float depthSum = 0;
    auto add = [&](Vector3 world) {
        Vector3 s = camera.WorldToScreenPoint(world);
        out.push_back({s.x, s.y});
        depthSum += s.z;
    };
    if (camera.orthographic) {
        for (Vector3 p : solid.corners) add(p);
        meanDepth = depthSum / float(out.size());
        return true;
    }
    const float nearZ = camera.nearClipPlane;
    std::vector<float> depth;
    for (Vector3 p : solid.corners) depth.push_back(camera.WorldToCameraSpace(p).z);
    for (size_t i = 0; i < solid.corners.size(); ++i)
        if (depth[i] >= nearZ) add(solid.corners[i]);
    for (auto [a, b] : solid.edges) {
        if ((depth[a] < nearZ) == (depth[b] < nearZ)) continue;
        const float f = (nearZ - depth[a]) / (depth[b] - depth[a]);
        add(solid.corners[a] + (solid.corners[b] - solid.corners[a]) * f);
    }
    if (out.empty()) return false;
    meanDepth = depthSum / float(out.size());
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

// The radius of the balls of a sphere or capsule, and the capsule's offset from centre to ball.
float BallRadius(const Transform& t, PrimitiveMesh mesh) {
    const Vector3 scale = t.lossyScale();
    if (mesh == PrimitiveMesh::Sphere)
        return 0.5f * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    return 0.5f * std::max(std::abs(scale.x), std::abs(scale.z));
}

Vector3 CapsuleAxis(const Transform& t, float radius) {
    return t.up() * std::max(0.0f, std::abs(t.lossyScale().y) - radius);
}
}  // namespace

float MeshRenderer::SortDepth(const Camera& camera) const {
    // The deepest point, as the painter's algorithm sorts: a floor reaches further back than what
    // stands on it, wherever its centre is.
    const Transform& t = transform();
    if (mesh == PrimitiveMesh::Box || mesh == PrimitiveMesh::Quad) {
        float deepest = -std::numeric_limits<float>::infinity();
        for (Vector3 p : SolidOf(t, mesh).corners)
            deepest = std::max(deepest, camera.WorldToCameraSpace(p).z);
        return deepest;
    }
    const float radius = BallRadius(t, mesh);
    const Vector3 axis = mesh == PrimitiveMesh::Capsule ? CapsuleAxis(t, radius) : Vector3::zero();
    return std::max(camera.WorldToCameraSpace(t.position() + axis).z,
                    camera.WorldToCameraSpace(t.position() - axis).z) +
           radius;
}

void MeshRenderer::Draw(Painter& painter, const Camera& camera) {
    const Transform& t = transform();
    std::vector<Vector2> outline;
    bool visible = true;
    float depth = camera.WorldToCameraSpace(t.position()).z;  // where the outline width is measured
    switch (mesh) {
        case PrimitiveMesh::Box:
        case PrimitiveMesh::Quad:
            visible = ProjectClipped(camera, SolidOf(t, mesh), outline, depth);
            break;
        case PrimitiveMesh::Sphere:
            visible = AddBall(camera, t.position(), BallRadius(t, mesh), outline);
            break;
        case PrimitiveMesh::Capsule: {
            // Two end balls on the local y axis; the silhouette is their hull.
            const float radius = BallRadius(t, mesh);
            const Vector3 axis = CapsuleAxis(t, radius);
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
        float width = m->GetFloatOr(Material::kOutlineWidth, kDefaultOutline) * camera.PixelsPerUnitAt(depth);
        painter.FillConvexOutlined(outline, fill, m->GetColor(Material::kOutlineColor), width);
    } else {
        painter.FillConvex(outline, fill);
    }
}

}  // namespace engine
