#pragma once
// Painter: the drawing vocabulary the renderers and the UI share, on top of a RenderBackend.
// Takes screen points (pixels, origin bottom-left), turns shapes into triangles and batches
// them; text flushes the batch first so that draw order is kept. Call Flush() at the end.
// Every shape gets smooth edges (EdgeCoverage).

#include <span>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/EdgeCoverage.h"
#include "engine/render/RenderBackend.h"

namespace engine {

enum class TextAnchor { Top, Middle, Bottom };

class Painter {
public:
    explicit Painter(RenderBackend& backend) : _backend(backend) {}
    ~Painter() { Flush(); }
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    RenderBackend& backend() { return _backend; }
    int width() const { return _backend.width(); }
    int height() const { return _backend.height(); }

    // A convex polygon (either winding).
    void FillConvex(std::span<const Vector2> points, Color color);
    // A convex polygon with one colour per point.
    void FillConvex(std::span<const Vector2> points, std::span<const Color> colors);
    // A convex polygon with an outline of `outlinePixels` around it (drawn first, then the fill).
    void FillConvexOutlined(std::span<const Vector2> points, Color fill, Color outline, float outlinePixels);
    void FillCircle(Vector2 center, float radius, Color color);
    // Triangles over arbitrary points: every three indices make one.
    void FillTriangles(std::span<const Vector2> points, std::span<const Color> colors,
                       std::span<const int> indices);
    // A band along a polyline with a width and colour per point (trails).
    void FillStrip(std::span<const Vector2> points, std::span<const float> widths,
                   std::span<const Color> colors);
    // A picture on the quad `corners` (screen points: its bottom-left, bottom-right, top-right and
    // top-left corners), its colours multiplied by `tint`.
    void DrawImage(const Bitmap& bitmap, std::span<const Vector2, 4> corners, Color tint);
    void DrawText(std::string_view text, Vector2 position, float pixelSize, Color color,
                  TextAlignment alignment, TextAnchor anchor = TextAnchor::Middle);
    Vector2 MeasureText(std::string_view text, float pixelSize) {
        return _backend.MeasureText(text, pixelSize);
    }

    void Flush();

    // Segments for a circle of that radius in pixels: smooth enough, never wasteful.
    static int SegmentsFor(float radiusPixels);

private:
    int AddVertex(Vector2 screen, Color color);
    // A convex outline as a fan of triangles, repeated points dropped.
    template <class ColorAt>
    void FillFan(std::span<const Vector2> points, ColorAt colorAt);
    // Finishes the shape made of the vertices and triangles added since these: smooths its edges.
    void EndShape(int firstVertex, size_t firstIndex);

    RenderBackend& _backend;
    std::vector<RenderVertex> _vertices;
    std::vector<int> _indices;
    EdgeCoverage _edges;
    std::vector<Vector2> _scratch;
};

namespace shapes {
// Points of a circle, counter-clockwise from angle 0.
void Circle(Vector2 center, float radius, int segments, std::vector<Vector2>& out);
// Points of an arc from `startDegrees` over `sweepDegrees` (negative sweeps clockwise), both ends.
void Arc(Vector2 center, float radius, float startDegrees, float sweepDegrees, int segments,
         std::vector<Vector2>& out);
// A rectangle of half size `half` around the origin with rounded corners.
void RoundedRect(Vector2 half, float cornerRadius, int cornerSegments, std::vector<Vector2>& out);
// The convex hull of the points, counter-clockwise (Andrew's monotone chain). Replaces `points`.
void ConvexHull(std::vector<Vector2>& points);
// A convex polygon pushed outwards by `distance`.
void Inflate(std::span<const Vector2> convex, float distance, std::vector<Vector2>& out);
}  // namespace shapes

}  // namespace engine
