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
    const btCollisionShape* shape = object.getCollisionShape();
    const btTransform& pose = object.getWorldTransform();
    handled = true;
    // In the shape's frame: the ball's centre against the shape's core grown by both radii less
    // the depth.
    const btVector3 o = pose.invXform(from), d = pose.invXform(to) - o;
    btScalar t = kNever;
    btVector3 start, out;  // the closest point of the core to the start, and out of it
    bool inside = false;
    switch (shape->getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: {
            const btScalar reach = static_cast<const btSphereShape*>(shape)->getRadius() + radius - depth;
            if (reach <= 0) break;
            inside = o.length2() <= reach * reach;
            if (!inside) t = EnterBall(o, d, btVector3(0, 0, 0), reach);
            start = btVector3(0, 0, 0);
            break;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto* capsule = static_cast<const btCapsuleShape*>(shape);
            const btScalar reach = capsule->getRadius() + radius - depth;
            if (reach <= 0) break;
            btVector3 s1(0, 0, 0);
            s1[capsule->getUpAxis()] = capsule->getHalfHeight();
            start = ClosestOnSegment(-s1, s1, o);
            inside = (o - start).length2() <= reach * reach;
            if (!inside) t = EnterCapsule(o, d, -s1, s1, reach);
            break;
        }
        case BOX_SHAPE_PROXYTYPE: {
            const auto* box = static_cast<const btBoxShape*>(shape);
            const btScalar margin = box->getMargin();
            const btVector3 half = box->getHalfExtentsWithMargin();
            const btVector3 core = BoxCore(half, margin);
            const btScalar reach = margin + radius - depth;
            if (reach <= 0) break;
            start = ClampedToBox(o, core);
            inside = (o - start).length2() <= reach * reach;
            if (!inside) t = EnterRoundedBox(o, d, core, reach);
            break;
        }
        default:
            handled = false;
            return false;
    }
    if (inside) {
        // Already that deep: a hit at the start when moving further in along the way out.
        btVector3 gap = o - start;
        if (gap.length2() > btScalar(1e-12)) {
            out = gap.normalized();
        } else if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            const auto* box = static_cast<const btBoxShape*>(shape);
            btScalar depthInCore;
            const int axis =
                NearestFace(o, BoxCore(box->getHalfExtentsWithMargin(), box->getMargin()), depthInCore);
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
    if (t < 0 || t > 1) return false;
    const btVector3 at = o + d * t;
    btVector3 closest;
    switch (shape->getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            closest = btVector3(0, 0, 0);
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto* capsule = static_cast<const btCapsuleShape*>(shape);
            btVector3 s1(0, 0, 0);
            s1[capsule->getUpAxis()] = capsule->getHalfHeight();
            closest = ClosestOnSegment(-s1, s1, at);
            break;
        }
        default: {
            const auto* box = static_cast<const btBoxShape*>(shape);
            closest = ClampedToBox(at, BoxCore(box->getHalfExtentsWithMargin(), box->getMargin()));
            break;
        }
    }
    const btVector3 gap = at - closest;
    if (gap.length2() <= btScalar(1e-12)) return false;
    hit.fraction = t;
    hit.normal = pose.getBasis() * gap.normalized();
    return true;
}

}  // namespace engine::detail
