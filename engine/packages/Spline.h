#pragma once
// Spline: a curve through control points given in the object's local space, drawn straight from
// point to point (Linear) or as a uniform Catmull-Rom curve through every point (CatmullRom),
// open or closed. Queries are in world space and follow the object's transform: the nearest point
// of the curve to a point, and points sampled by distance along the curve.
//
// The curve is measured on a polyline of `samplesPerSegment` pieces per control segment (exact for
// Linear), rebuilt lazily when the points, the settings or the transform change.

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

struct SplineSample {
    Vector3 position;
    Vector3 direction;     // unit tangent in the direction of travel (zero on a one-point curve)
    float distance = 0;    // along the curve from its start
    double percent = 0;    // distance / length, 0..1
};

class Spline final : public Component {
    ENGINE_COMPONENT(Spline)

    enum class Type { Linear, CatmullRom };

    Spline() = default;
    Spline(const Spline& other);

    const std::vector<Vector3>& points() const { return _points; }
    void SetPoints(std::vector<Vector3> localPoints);
    Type type() const { return _type; }
    void SetType(Type type);
    bool closed() const { return _closed; }
    void SetClosed(bool closed);
    int samplesPerSegment() const { return _samplesPerSegment; }
    void SetSamplesPerSegment(int samples);

    float Length() const;
    // The point of the curve nearest to `worldPoint`, searched over the whole curve. A curve
    // without points answers with the object's position.
    SplineSample Project(Vector3 worldPoint) const;
    // The point `distance` along the curve (clamped to the curve, or wrapped when closed).
    SplineSample EvaluateAtDistance(float distance) const;
    SplineSample Evaluate(double percent) const;
    // `count` points evenly spread by distance from start to end (both included).
    std::vector<Vector3> Sample(int count) const;

private:
    struct Cache {
        bool valid = false;
        Vector3 position, scale;
        Quaternion rotation;
        std::vector<Vector3> points;     // world-space polyline
        std::vector<float> cumulative;   // distance from the start to each polyline point
    };
    const Cache& Polyline() const;
    Vector3 CurvePoint(int segment, float t) const;
    void Invalidate() { _cache.valid = false; }

    std::vector<Vector3> _points;
    Type _type = Type::CatmullRom;
    bool _closed = false;
    int _samplesPerSegment = 16;
    mutable Cache _cache;
};

}  // namespace engine
