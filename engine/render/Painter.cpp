/*
 * Shapes given in bottom-left screen pixels are turned into triangles, gathered in one vertex and
 * index batch, and handed to the back end in draw order. Each fill appends its vertices through
 * AddVertex, which flips y, then its indices, and last has EdgeCoverage smooth what it just added.
 * Convex fills share FillFan, while strips and free triangles end in EndShape. Images and text
 * bypass the batch, so they flush it first to stay above earlier shapes. The functions in shapes
 * only compute outlines and replace what their output vector held; Painter keeps such outlines in
 * _scratch between calls.
 */
#include "engine/render/Painter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

// The count grows with the square root of the radius, within 8 to 64: 1 pixel gives 4, raised to
// 8; 100 pixels give 40; from 256 pixels on it stays at 64.
int Painter::SegmentsFor(float radiusPixels) {
    return std::clamp(int(std::ceil(std::sqrt(std::max(radiusPixels, 0.0f)) * 4.0f)), 8, 64);
}

// Both arguments are the batch sizes taken before the shape's first vertex and index were added,
// so that the smoothing is told where this shape starts among the earlier ones.
void Painter::EndShape(int firstVertex, size_t firstIndex) {
    _edges.Smooth(_vertices, _indices, firstVertex, firstIndex);
}

// The back end counts y from the top, so the flip happens here and callers must pass unflipped
// points. The returned index counts from the start of the batch and is valid until the next Flush.
int Painter::AddVertex(Vector2 p, Color c) {
    _vertices.push_back(RenderVertex{p.x, float(_backend.height()) - p.y, c});
    return int(_vertices.size()) - 1;
}

void Painter::FillConvex(std::span<const Vector2> points, Color color) {
    if (color.a <= 0) return;
    FillFan(points, [color](size_t) { return color; });
}

// Too few colours draw nothing, since FillFan looks up a colour by point index.
void Painter::FillConvex(std::span<const Vector2> points, std::span<const Color> colors) {
    if (colors.size() < points.size()) return;
    FillFan(points, [colors](size_t i) { return colors[i]; });
}

namespace {
// Closer than this, in pixels, two outline points are one.
constexpr float kSamePoint = 1e-3f;
// Compares each axis by itself, which needs no square root.
bool Same(Vector2 a, Vector2 b) {
    return std::abs(a.x - b.x) < kSamePoint && std::abs(a.y - b.y) < kSamePoint;
}
}  // namespace

// Adds the distinct points as vertices and fans triangles out from the first one, which covers the
// shape only if it is convex. Points that repeat the first are cut from the end, the others are
// skipped as they come.
template <class ColorAt>
void Painter::FillFan(std::span<const Vector2> points, ColorAt colorAt) {
    if (points.size() < 3) return;
    // A point repeated (a pill's arcs meet at the middle of its ends) would leave a triangle with
    // no area whose two fan sides each belong to one triangle only: the smoothing would take them
    // for outline and draw a seam across the shape.
    size_t end = points.size();
    while (end > 1 && Same(points[end - 1], points[0])) --end;
    const size_t firstIndex = _indices.size();
    const int first = int(_vertices.size());
    int count = 0;
    Vector2 last;
    for (size_t i = 0; i < end; ++i) {
        if (count > 0 && Same(points[i], last)) continue;
        // The colour goes by the point's own index, not by count, so colours stay with their
        // points when repeats are skipped.
        AddVertex(points[i], colorAt(i));
        last = points[i];
        ++count;
    }
    // Fewer than three distinct points have no area. The vertices are taken back; no index refers
    // to them yet, so the batch is as it was before.
    if (count < 3) {
        _vertices.resize(size_t(first));
        return;
    }
    // Four points give the triangles 0-1-2 and 0-2-3, counted from first.
    for (int i = 1; i + 1 < count; ++i) _indices.insert(_indices.end(), {first, first + i, first + i + 1});
    _edges.SmoothFan(_vertices, _indices, first, firstIndex);
}

// The outline is a whole larger polygon laid under the fill, not a ring, so a translucent fill
// lets its colour show through. The points must not lie in _scratch, which Inflate overwrites.
void Painter::FillConvexOutlined(std::span<const Vector2> points, Color fill, Color outline,
                                 float outlinePixels) {
    if (outlinePixels > 0.01f && outline.a > 0) {
        shapes::Inflate(points, outlinePixels, _scratch);
        FillConvex(_scratch, outline);
    }
    FillConvex(points, fill);
}

void Painter::FillCircle(Vector2 center, float radius, Color color) {
    if (radius <= 0) return;
    shapes::Circle(center, radius, SegmentsFor(radius), _scratch);
    FillConvex(_scratch, color);
}

void Painter::FillTriangles(std::span<const Vector2> points, std::span<const Color> colors,
                            std::span<const int> indices) {
    if (colors.size() < points.size()) return;
    const size_t firstIndex = _indices.size();
    int first = int(_vertices.size());
    for (size_t i = 0; i < points.size(); ++i) AddVertex(points[i], colors[i]);
    for (int index : indices)
        if (index >= 0 && index < int(points.size())) _indices.push_back(first + index);
    // Earlier shapes leave whole triangles in the batch, so any remainder comes from this call: 7
    // added indices are cut to 6.
    _indices.resize(_indices.size() - _indices.size() % 3);
    EndShape(first, firstIndex);
}

// Puts two vertices at each point, half the width to either side, and joins neighbouring pairs
// with two triangles. Missing widths or colours, or a single point, draw nothing.
void Painter::FillStrip(std::span<const Vector2> points, std::span<const float> widths,
                        std::span<const Color> colors) {
    const size_t n = points.size();
    if (n < 2 || widths.size() < n || colors.size() < n) return;
    const size_t firstIndex = _indices.size();
    int first = int(_vertices.size());
    for (size_t i = 0; i < n; ++i) {
        // The band's side at a point follows the average direction of its two segments.
        Vector2 dir = points[std::min(i + 1, n - 1)] - points[i > 0 ? i - 1 : 0];
        Vector2 side = Vector2::Perpendicular(dir.normalized()) * (widths[i] * 0.5f);
        AddVertex(points[i] + side, colors[i]);
        AddVertex(points[i] - side, colors[i]);
    }
    for (int i = 0; i + 1 < int(n); ++i) {
        // Point i owns vertices 2i and 2i + 1 after first. For i = 1 the triangles are 2-3-4 and
        // 3-5-4, which share the edge 3-4.
        int a = first + 2 * i;
        _indices.insert(_indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    }
    EndShape(first, firstIndex);
}

void Painter::DrawImage(const Bitmap& bitmap, std::span<const Vector2, 4> corners, Color tint) {
    if (tint.a <= 0) return;
    // Whatever was batched before must reach the back end first, or it would be drawn over the
    // picture.
    Flush();
    const float h = float(_backend.height());
    // The picture's rows run from the top, screen points from the bottom.
    const ImageVertex quad[4] = {{corners[0].x, h - corners[0].y, 0, 1},
                                 {corners[1].x, h - corners[1].y, 1, 1},
                                 {corners[2].x, h - corners[2].y, 1, 0},
                                 {corners[3].x, h - corners[3].y, 0, 0}};
    _backend.DrawImage(bitmap, quad, tint);
}

void Painter::DrawText(std::string_view text, Vector2 position, float pixelSize, Color color,
                       TextAlignment alignment, TextAnchor anchor) {
    // Returning before the flush keeps invisible text from splitting the batch.
    if (text.empty() || color.a <= 0) return;
    Flush();
    float top = float(_backend.height()) - position.y;  // top edge for TextAnchor::Top
    if (anchor != TextAnchor::Top) {
        float h = _backend.MeasureText(text, pixelSize).y;
        // The back end takes the top edge, counted downwards. With a height of 600, position.y 100
        // and text 20 high, Top gives 500, Middle 490 and Bottom 480.
        top -= anchor == TextAnchor::Middle ? h * 0.5f : h;
    }
    _backend.DrawText(text, position.x, top, pixelSize, color, alignment);
}

void Painter::Flush() {
    // Every shape has a translucent fringe, so every batch blends.
    if (!_indices.empty())
        _backend.DrawTriangles(_vertices.data(), int(_vertices.size()), _indices.data(), int(_indices.size()),
                               true);
    // Indices count from the start of the vertex list, so both lists must be emptied together.
    // Their capacity stays for the next batch.
    _vertices.clear();
    _indices.clear();
}

namespace shapes {

// The first point is not repeated at the end, so `segments` is also the number of points; zero or
// less leaves the output empty.
void Circle(Vector2 center, float radius, int segments, std::vector<Vector2>& out) {
    out.clear();
    auto direction = [segments](int i) {
        const float a = float(i) / float(segments) * 2 * Mathf::PI;
        return Vector2{std::cos(a), std::sin(a)};
    };
    // Every ball of every fighter is a circle each frame: the directions for the counts that
    // SegmentsFor gives are worked out once.
    constexpr int kKeptCounts = 64;
    // Each thread fills its own table, so no lock is needed. Entry n holds the n unit directions
    // for a circle of n segments; larger counts are computed afresh.
    thread_local std::array<std::vector<Vector2>, kKeptCounts + 1> kept;
    std::vector<Vector2>* directions =
        segments > 0 && segments <= kKeptCounts ? &kept[size_t(segments)] : nullptr;
    if (directions && directions->empty())
        for (int i = 0; i < segments; ++i) directions->push_back(direction(i));
    for (int i = 0; i < segments; ++i) {
        const Vector2 d = directions ? (*directions)[size_t(i)] : direction(i);
        out.push_back({center.x + d.x * radius, center.y + d.y * radius});
    }
}

void Arc(Vector2 center, float radius, float startDegrees, float sweepDegrees, int segments,
         std::vector<Vector2>& out) {
    out.clear();
    // At least one segment, because the count is a divisor below. Both ends are included, so 2
    // segments give 3 points.
    segments = std::max(segments, 1);
    for (int i = 0; i <= segments; ++i) {
        float a = (startDegrees + sweepDegrees * float(i) / float(segments)) * Mathf::Deg2Rad;
        out.push_back({center.x + std::cos(a) * radius, center.y + std::sin(a) * radius});
    }
}

// Walks the four corner arcs counter-clockwise from the bottom right, and the straight sides arise
// between one arc's end and the next one's start. With 4 segments per corner that makes 20 points.
// cornerSegments must be at least 1, as it is a divisor, and `half` must not be negative, as it
// bounds the clamp.
void RoundedRect(Vector2 half, float r, int cornerSegments, std::vector<Vector2>& out) {
    out.clear();
    r = std::clamp(r, 0.0f, std::min(half.x, half.y));
    if (r <= 0) {
        out = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
        return;
    }
    const Vector2 centres[4] = {{half.x - r, -half.y + r},
                                {half.x - r, half.y - r},
                                {-half.x + r, half.y - r},
                                {-half.x + r, -half.y + r}};
    const float starts[4] = {-90, 0, 90, 180};
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i <= cornerSegments; ++i) {
            float a = (starts[c] + 90.0f * float(i) / float(cornerSegments)) * Mathf::Deg2Rad;
            out.push_back({centres[c].x + std::cos(a) * r, centres[c].y + std::sin(a) * r});
        }
}

// Sorts by x, then y, builds the lower chain from left to right and the upper one back again. A
// turn that is not strictly left drops the middle point, so repeated points and points along an
// edge vanish. Points all on one line leave two, too few for FillFan to draw.
void ConvexHull(std::vector<Vector2>& p) {
    if (p.size() < 3) return;
    std::sort(p.begin(), p.end(),
              [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    auto cross = [](Vector2 o, Vector2 a, Vector2 b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<Vector2> hull(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
        hull[k++] = p[i];
    }
    // The limit t keeps the way back from removing points of the finished lower chain.
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], p[i - 1]) <= 0) --k;
        hull[k++] = p[i - 1];
    }
    // The upper chain ends on the starting point again, so the last entry is dropped.
    hull.resize(k > 1 ? k - 1 : k);
    p = std::move(hull);
}

// Moves each corner along the bisector of its two edge normals, far enough that both edges shift
// by `distance`. `convex` must not view `out`, which is cleared first; fewer than three points
// leave it empty.
void Inflate(std::span<const Vector2> convex, float distance, std::vector<Vector2>& out) {
    out.clear();
    const size_t n = convex.size();
    if (n < 3) return;
    // Signed area tells the winding, so "outwards" is right for either.
    float area = 0;
    for (size_t i = 0; i < n; ++i) {
        Vector2 a = convex[i], b = convex[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    float s = area >= 0 ? 1.0f : -1.0f;
    for (size_t i = 0; i < n; ++i) {
        Vector2 prev = convex[(i + n - 1) % n], cur = convex[i], next = convex[(i + 1) % n];
        Vector2 e1 = (cur - prev).normalized(), e2 = (next - cur).normalized();
        Vector2 n1{e1.y * s, -e1.x * s}, n2{e2.y * s, -e2.x * s};
        Vector2 bis = (n1 + n2).normalized();
        float c = Vector2::Dot(bis, n1);
        // Sharp corners would shoot far out; cap the miter like a stroke does.
        float len = distance / std::max(c, 0.5f);
        out.push_back(cur + bis * len);
    }
}

}  // namespace shapes
}  // namespace engine
