#pragma once
// Small pieces of geometry shared by the direct contact and sweep tests: the closest point of a
// segment, where a segment enters a box, and the core of Bullet's rounded box.

#include <LinearMath/btVector3.h>

#include <algorithm>
#include <cmath>

namespace engine::detail {

inline btVector3 ClosestOnSegment(const btVector3& a, const btVector3& b, const btVector3& p) {
    const btVector3 ab = b - a;
    const btScalar length2 = ab.length2();
    const btScalar t =
        length2 > 0 ? std::clamp((p - a).dot(ab) / length2, btScalar(0), btScalar(1)) : btScalar(0);
    return a + ab * t;
}

// Whether the segment a + t d (t from 0 to 1) meets the box about the origin of half size `half`
// along its first `axes` axes (2: a rectangle, with z left out), and at which t it enters (0 from
// inside).
inline bool EnterBox(const btVector3& a, const btVector3& d, const btVector3& half, int axes,
                     btScalar& enter) {
    btScalar leave = 1;
    enter = 0;
    for (int i = 0; i < axes; ++i) {
        if (d[i] == 0) {
            if (a[i] < -half[i] || a[i] > half[i]) return false;
            continue;
        }
        btScalar t0 = (-half[i] - a[i]) / d[i], t1 = (half[i] - a[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

// Bullet's box is its core grown by its margin all round, edges and corners rounded: the core's
// half size (never less than a line or a point).
inline btVector3 BoxCore(const btVector3& half, btScalar margin) {
    return {std::max(half.x() - margin, btScalar(0)), std::max(half.y() - margin, btScalar(0)),
            std::max(half.z() - margin, btScalar(0))};
}

inline btVector3 ClampedToBox(const btVector3& p, const btVector3& half) {
    return {std::clamp(p.x(), -half.x(), half.x()), std::clamp(p.y(), -half.y(), half.y()),
            std::clamp(p.z(), -half.z(), half.z())};
}

// From a point inside the box about the origin of half size `half`: the axis of the nearest face
// (its side the point's own), and how deep the point lies from it.
inline int NearestFace(const btVector3& p, const btVector3& half, btScalar& depth) {
    int axis = 0;
    depth = BT_LARGE_FLOAT;
    for (int i = 0; i < 3; ++i) {
        const btScalar d = half[i] - std::abs(p[i]);
        if (d < depth) {
            depth = d;
            axis = i;
        }
    }
    return axis;
}

}  // namespace engine::detail
