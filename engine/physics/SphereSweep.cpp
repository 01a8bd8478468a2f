#include "engine/physics/SphereSweep.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/SegmentGeometry.h"

namespace engine::detail {

namespace {

constexpr btScalar kNever = 2;  // a time past the end of the path

// When the path o + t d (t from 0 to 1), starting outside, first enters the ball about c.
btScalar EnterBall(const btVector3& o, const btVector3& d, const btVector3& c, btScalar r) {
    const btVector3 m = o - c;
    const btScalar a = d.length2(), b = m.dot(d), k = m.length2() - r * r;
    if (a == 0 || b >= 0) return kNever;  // standing, or moving away
    const btScalar disc = b * b - a * k;
    if (disc < 0) return kNever;
    return (-b - std::sqrt(disc)) / a;
}

// ... a capsule: the side of its cylinder where it lies between the two ends, or an end ball.
btScalar EnterCapsule(const btVector3& o, const btVector3& d, const btVector3& s0, const btVector3& s1,
                      btScalar r) {
    btScalar first = std::min(EnterBall(o, d, s0, r), EnterBall(o, d, s1, r));
    const btVector3 u = s1 - s0, m = o - s0;
    const btScalar uu = u.length2(), ud = u.dot(d), um = u.dot(m);
    const btScalar a = uu * d.length2() - ud * ud;
    if (uu == 0 || a <= btScalar(1e-12) * uu) return first;  // a ball, or moving along the axis
    const btScalar b = uu * m.dot(d) - ud * um, k = uu * (m.length2() - r * r) - um * um;
    const btScalar disc = b * b - a * k;
    if (disc < 0) return first;
    const btScalar t = (-b - std::sqrt(disc)) / a;
    const btScalar along = um + t * ud;
    if (t >= 0 && along >= 0 && along <= uu) first = std::min(first, t);
    return first;
}

// ... a box about the origin of half size `half`.
btScalar EnterSlab(const btVector3& o, const btVector3& d, const btVector3& half) {
    btScalar enter;
    return EnterBox(o, d, half, 3, enter) ? enter : kNever;
}

// ... the core box grown by `r` all round: its three boxes grown along one axis each, and the
// capsules along its twelve edges (their ends are its rounded corners).
btScalar EnterRoundedBox(const btVector3& o, const btVector3& d, const btVector3& core, btScalar r) {
    btScalar first = kNever;
    for (int i = 0; i < 3; ++i) {
        btVector3 grown = core;
        grown[i] += r;
        first = std::min(first, EnterSlab(o, d, grown));
    }
    for (int axis = 0; axis < 3; ++axis) {
        const int j = (axis + 1) % 3, k = (axis + 2) % 3;
        for (btScalar sj : {btScalar(-1), btScalar(1)})
            for (btScalar sk : {btScalar(-1), btScalar(1)}) {
                btVector3 s0, s1;
                s0[axis] = -core[axis];
                s1[axis] = core[axis];
                s0[j] = s1[j] = sj * core[j];
                s0[k] = s1[k] = sk * core[k];
                first = std::min(first, EnterCapsule(o, d, s0, s1, r));
            }
    }
    return first;
}

}  // namespace

bool SweepSphere(const btCollisionObject& object, const btVector3& from, const btVector3& to, btScalar radius,
                 btScalar depth, SweepHit& hit, bool& handled) {
    // Each shape as a core grown by a radius: a sphere a point, a capsule a segment, Bullet's box
    // its core box grown by its margin.
    const btCollisionShape* shape = object.getCollisionShape();
    btVector3 half(0, 0, 0);  // the segment's half or the core box's half size
    btScalar grownBy = 0;
    bool box = false;
    switch (shape->getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            grownBy = static_cast<const btSphereShape*>(shape)->getRadius();
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto* capsule = static_cast<const btCapsuleShape*>(shape);
            half[capsule->getUpAxis()] = capsule->getHalfHeight();
            grownBy = capsule->getRadius();
            break;
        }
        case BOX_SHAPE_PROXYTYPE: {
            const auto* boxShape = static_cast<const btBoxShape*>(shape);
            half = BoxCore(boxShape->getHalfExtentsWithMargin(), boxShape->getMargin());
            grownBy = boxShape->getMargin();
            box = true;
            break;
        }
        default:
            handled = false;
            return false;
    }
    handled = true;
    // In the shape's frame: the ball's centre against the core grown by both radii less the depth.
    const btScalar reach = grownBy + radius - depth;
    if (reach <= 0) return false;
    auto closestOnCore = [&](const btVector3& p) {
        return box ? ClampedToBox(p, half) : ClosestOnSegment(-half, half, p);
    };
    const btTransform& pose = object.getWorldTransform();
    const btVector3 o = pose.invXform(from), d = pose.invXform(to) - o;
    const btVector3 startGap = o - closestOnCore(o);
    if (startGap.length2() <= reach * reach) {
        // Already that deep: a hit at the start when moving further in along the way out.
        btVector3 out;
        if (startGap.length2() > btScalar(1e-12)) {
            out = startGap.normalized();
        } else if (box) {
            btScalar depthInCore;
            const int axis = NearestFace(o, half, depthInCore);
            out = btVector3(0, 0, 0);
            out[axis] = o[axis] < 0 ? -1 : 1;
        } else {
            return false;
        }
        if (d.dot(out) >= -SIMD_EPSILON) return false;
        hit.fraction = 0;
        hit.normal = pose.getBasis() * out;
        return true;
    }
    const btScalar t = box ? EnterRoundedBox(o, d, half, reach) : EnterCapsule(o, d, -half, half, reach);
    if (t < 0 || t > 1) return false;
    const btVector3 at = o + d * t;
    const btVector3 gap = at - closestOnCore(at);
    if (gap.length2() <= btScalar(1e-12)) return false;
    hit.fraction = t;
    hit.normal = pose.getBasis() * gap.normalized();
    return true;
}

}  // namespace engine::detail
