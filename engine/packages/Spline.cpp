/*
 * Measures and samples a curve through a cached world-space polyline. Setters only mark the cache
 * invalid; the next query rebuilds it through Polyline, which calls CurvePoint for each vertex and
 * sums the distances between them. Projection and evaluation both find a polyline piece and a
 * fraction along it, and MakeSample turns these into a result. Evaluate and Sample are built on
 * EvaluateAtDistance, so they share its clamping and wrapping.
 */
#include "engine/packages/Spline.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

// The cache is left out, so the copy starts with an invalid one and builds it from its own
// transform.
Spline::Spline(const Spline& other)
    : Component(other),
      _points(other._points),
      _type(other._type),
      _closed(other._closed),
      _samplesPerSegment(other._samplesPerSegment) {}

void Spline::SetPoints(std::vector<Vector3> localPoints) {
    _points = std::move(localPoints);
    Invalidate();
}

void Spline::SetType(Type type) {
    _type = type;
    Invalidate();
}

void Spline::SetClosed(bool closed) {
    _closed = closed;
    Invalidate();
}

void Spline::SetSamplesPerSegment(int samples) {
    _samplesPerSegment = std::clamp(samples, 1, 1000);
    Invalidate();
}

// Local point of control segment `segment` (from point i to point i + 1) at t in 0..1.
Vector3 Spline::CurvePoint(int segment, float t) const {
    const int n = int(_points.size());
    auto at = [&](int i) -> Vector3 {
        // The double modulo keeps negative indices in range: with 4 points, -1 becomes 3.
        if (_closed) return _points[size_t(((i % n) + n) % n)];
        // Open ends continue the first and last segments straight on.
        if (i < 0) return _points[0] * 2.0f - _points[size_t(std::min(1, n - 1))];
        if (i >= n) return _points[size_t(n - 1)] * 2.0f - _points[size_t(std::max(n - 2, 0))];
        return _points[size_t(i)];
    };
    // The curve runs from p1 at t = 0 to p2 at t = 1; p0 and p3 only shape the tangents there.
    Vector3 p1 = at(segment), p2 = at(segment + 1);
    if (_type == Type::Linear) return Vector3::LerpUnclamped(p1, p2, t);
    Vector3 p0 = at(segment - 1), p3 = at(segment + 2);
    float t2 = t * t, t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

const Spline::Cache& Spline::Polyline() const {
    const Transform& t = transform();
    Vector3 position = t.position(), scale = t.lossyScale();
    Quaternion rotation = t.rotation();
    Cache& c = _cache;
    // Moving the object does not call Invalidate, so the pose the cache was built with is compared
    // on every query.
    if (c.valid && c.position == position && c.scale == scale && c.rotation == rotation) return c;
    c.valid = true;
    c.position = position;
    c.scale = scale;
    c.rotation = rotation;
    c.points.clear();
    c.cumulative.clear();
    const int n = int(_points.size());
    if (n == 1) c.points.push_back(t.TransformPoint(_points[0]));
    if (n >= 2) {
        int segments = _closed ? n : n - 1;
        // A linear segment stays straight under the transform, so its end points are enough.
        int pieces = _type == Type::Linear ? 1 : _samplesPerSegment;
        for (int s = 0; s < segments; ++s)
            for (int k = 0; k < pieces; ++k) c.points.push_back(t.TransformPoint(CurvePoint(s, float(k) / float(pieces))));
        // The loops stop short of t = 1, so the curve's end is added here. Four open points at 16
        // samples give 3 * 16 + 1 = 49 vertices; when closed, the last vertex repeats the first.
        c.points.push_back(t.TransformPoint(CurvePoint(segments - 1, 1.0f)));
    }
    float total = 0;
    for (size_t i = 0; i < c.points.size(); ++i) {
        // Keeps one entry per vertex, starting at 0 and never decreasing, which the binary search
        // in EvaluateAtDistance relies on.
        if (i > 0) total += Vector3::Distance(c.points[i - 1], c.points[i]);
        c.cumulative.push_back(total);
    }
    return c;
}

float Spline::Length() const {
    const Cache& c = Polyline();
    return c.cumulative.empty() ? 0.0f : c.cumulative.back();
}

namespace {
// Interpolates at fraction f of the piece that starts at vertex i. Both arrays must be non-empty
// and of equal size.
SplineSample MakeSample(const std::vector<Vector3>& pts, const std::vector<float>& cum, size_t i, float f) {
    SplineSample s;
    Vector3 a = pts[i], b = pts[std::min(i + 1, pts.size() - 1)];
    s.position = Vector3::LerpUnclamped(a, b, f);
    s.direction = (b - a).normalized();
    float length = cum.back();
    s.distance = cum[i] + (cum[std::min(i + 1, cum.size() - 1)] - cum[i]) * f;
    s.percent = length > 0 ? double(s.distance) / double(length) : 0.0;
    return s;
}
}  // namespace

SplineSample Spline::Project(Vector3 worldPoint) const {
    const Cache& c = Polyline();
    if (c.points.empty()) return SplineSample{transform().position(), {}, 0, 0};
    if (c.points.size() == 1) return SplineSample{c.points[0], {}, 0, 0};
    size_t best = 0;
    float bestF = 0, bestD = INFINITY;
    for (size_t i = 0; i + 1 < c.points.size(); ++i) {
        Vector3 a = c.points[i], ab = c.points[i + 1] - a;
        float len2 = ab.sqrMagnitude();
        // The fraction along the piece nearest to the point, held to its ends. For a piece from
        // (0, 0, 0) to (10, 0, 0) and the point (3, 4, 0) it is 30 / 100 = 0.3. A piece without
        // length uses its start, which avoids dividing by zero.
        float f = len2 > 0 ? std::clamp(Vector3::Dot(worldPoint - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        float d = (a + ab * f - worldPoint).sqrMagnitude();
        // Squared distances are enough for comparing; on a tie the earlier piece stays.
        if (d < bestD) {
            bestD = d;
            best = i;
            bestF = f;
        }
    }
    return MakeSample(c.points, c.cumulative, best, bestF);
}

SplineSample Spline::EvaluateAtDistance(float distance) const {
    const Cache& c = Polyline();
    if (c.points.empty()) return SplineSample{transform().position(), {}, 0, 0};
    if (c.points.size() == 1) return SplineSample{c.points[0], {}, 0, 0};
    float length = c.cumulative.back();
    if (_closed && length > 0) {
        distance = std::fmod(distance, length);
        // fmod keeps the sign, so on a closed curve of length 10 a distance of -3 becomes 7. A
        // distance of exactly the length wraps to 0.
        if (distance < 0) distance += length;
    }
    distance = std::clamp(distance, 0.0f, length);
    // Finds the last vertex at or before the distance. With cumulative 0, 4, 10 and distance 5,
    // that is vertex 1 with f = 1 / 6.
    auto it = std::upper_bound(c.cumulative.begin(), c.cumulative.end(), distance);
    size_t i = it == c.cumulative.begin() ? 0 : size_t(it - c.cumulative.begin()) - 1;
    // At the very end the search gives the last vertex, which starts no piece, so the final piece
    // is used with f = 1.
    i = std::min(i, c.points.size() - 2);
    float piece = c.cumulative[i + 1] - c.cumulative[i];
    float f = piece > 0 ? (distance - c.cumulative[i]) / piece : 0.0f;
    return MakeSample(c.points, c.cumulative, i, std::clamp(f, 0.0f, 1.0f));
}

SplineSample Spline::Evaluate(double percent) const {
    return EvaluateAtDistance(float(std::clamp(percent, 0.0, 1.0) * double(Length())));
}

std::vector<Vector3> Spline::Sample(int count) const {
    std::vector<Vector3> out;
    if (count <= 0) return out;
    float length = Length();
    // Dividing by count - 1 puts the last point on the end: length 12 and count 4 give 0, 4, 8,
    // 12. A count of 1 gives the start alone.
    for (int i = 0; i < count; ++i)
        out.push_back(EvaluateAtDistance(count == 1 ? 0.0f : length * float(i) / float(count - 1)).position);
    return out;
}

}  // namespace engine
