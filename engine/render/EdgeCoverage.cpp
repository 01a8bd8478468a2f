#include "engine/render/EdgeCoverage.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}
}  // namespace

void EdgeCoverage::Smooth(std::vector<RenderVertex>& vertices, std::vector<int>& indices, int firstVertex,
                          size_t firstIndex) {
    const int count = int(vertices.size()) - firstVertex;
    if (count < 3 || indices.size() < firstIndex + 3) return;

    // The outline: edges that no second triangle shares.
    _edges.clear();
    for (size_t t = firstIndex; t + 2 < indices.size(); t += 3)
        for (size_t k = 0; k < 3; ++k) {
            int a = indices[t + k], b = indices[t + (k + 1) % 3], c = indices[t + (k + 2) % 3];
            _edges.push_back({std::min(a, b), std::max(a, b), c});
        }
    std::sort(_edges.begin(), _edges.end(),
              [](const Edge& p, const Edge& q) { return p.lo < q.lo || (p.lo == q.lo && p.hi < q.hi); });
    size_t kept = 0;
    for (size_t i = 0; i < _edges.size();) {
        size_t j = i + 1;
        while (j < _edges.size() && _edges[j].lo == _edges[i].lo && _edges[j].hi == _edges[i].hi) ++j;
        if (j == i + 1) _edges[kept++] = _edges[i];
        i = j;
    }
    _edges.resize(kept);
    SmoothOutline(vertices, indices, firstVertex, firstIndex);
}

void EdgeCoverage::SmoothFan(std::vector<RenderVertex>& vertices, std::vector<int>& indices, int firstVertex,
                             size_t firstIndex) {
    const int count = int(vertices.size()) - firstVertex;
    if (count < 3 || indices.size() < firstIndex + 3) return;
    // The outline in the order Smooth's sort leaves it: the two sides at the fan's centre, then
    // the rim; each with the third corner of its one triangle.
    const int f = firstVertex, last = firstVertex + count - 1;
    _edges.clear();
    _edges.push_back({f, f + 1, f + 2});
    _edges.push_back({f, last, last - 1});
    for (int v = f + 1; v < last; ++v) _edges.push_back({v, v + 1, f});
    SmoothOutline(vertices, indices, firstVertex, firstIndex);
}

void EdgeCoverage::SmoothOutline(std::vector<RenderVertex>& vertices, std::vector<int>& indices,
                                 int firstVertex, size_t firstIndex) {
    const int count = int(vertices.size()) - firstVertex;
    auto at = [&](int i) { return Vector2{vertices[size_t(i)].x, vertices[size_t(i)].y}; };

    // Outward normals summed per outline vertex, then turned into an offset of half a pixel that
    // keeps both neighbouring edges parallel to where they were (a miter, capped as strokes do).
    _normalSum.assign(size_t(count), Vector2{});
    _firstNormal.assign(size_t(count), Vector2{});
    float perimeter = 0;
    for (const Edge& e : _edges) {
        Vector2 a = at(e.lo), d = at(e.hi) - a;
        float length = d.magnitude();
        if (length < 1e-6f) continue;
        Vector2 n{d.y / length, -d.x / length};
        if (Vector2::Dot(n, at(e.other) - a) > 0) n = -n;
        perimeter += length;
        for (int v : {e.lo, e.hi}) {
            size_t i = size_t(v - firstVertex);
            if (_firstNormal[i].sqrMagnitude() == 0) _firstNormal[i] = n;
            _normalSum[i] += n;
        }
    }
    if (perimeter <= 0) return;
    for (size_t i = 0; i < size_t(count); ++i) {
        if (_firstNormal[i].sqrMagnitude() == 0) continue;
        Vector2 dir = _normalSum[i].sqrMagnitude() > 1e-6f ? _normalSum[i].normalized() : _firstNormal[i];
        _normalSum[i] = dir * (0.5f / std::max(Vector2::Dot(dir, _firstNormal[i]), 0.5f));
    }
    auto offset = [&](int v) { return _normalSum[size_t(v - firstVertex)]; };

    // Moving inwards must not turn any triangle over; if it would, the shape is too thin for it.
    bool thin = false;
    float area = 0;
    for (size_t t = firstIndex; t + 2 < indices.size(); t += 3) {
        int a = indices[t], b = indices[t + 1], c = indices[t + 2];
        float before = Cross(at(a), at(b), at(c));
        float after = Cross(at(a) - offset(a), at(b) - offset(b), at(c) - offset(c));
        area += std::abs(before) * 0.5f;
        if (std::abs(before) > 1e-6f && after * before <= 0) thin = true;
    }

    // Nothing covers no area: a fringe around it would draw a line where there is nothing.
    if (area < 1e-4f) return;

    _outer.assign(size_t(count), -1);
    const float fade = thin ? std::clamp(2 * area / perimeter, 0.0f, 1.0f) : 1.0f;
    for (int v = firstVertex; v < firstVertex + count; ++v) {
        size_t i = size_t(v - firstVertex);
        if (thin) vertices[size_t(v)].color.a *= fade;
        if (_firstNormal[i].sqrMagnitude() == 0) continue;
        RenderVertex outer = vertices[size_t(v)];
        outer.x += _normalSum[i].x;
        outer.y += _normalSum[i].y;
        outer.color.a = 0;
        if (!thin) {
            vertices[size_t(v)].x -= _normalSum[i].x;
            vertices[size_t(v)].y -= _normalSum[i].y;
        }
        _outer[i] = int(vertices.size());
        vertices.push_back(outer);
    }
    for (const Edge& e : _edges) {
        int oa = _outer[size_t(e.lo - firstVertex)], ob = _outer[size_t(e.hi - firstVertex)];
        if (oa < 0 || ob < 0) continue;
        indices.insert(indices.end(), {e.lo, e.hi, ob, e.lo, ob, oa});
    }
}

}  // namespace engine
