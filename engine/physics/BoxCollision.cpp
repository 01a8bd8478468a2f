#include "engine/physics/BoxCollision.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/physics/SegmentGeometry.h"

namespace engine::detail {

namespace {

// How far out of one plane the capsule's two ends may lie for the slice to stand for it.
constexpr btScalar kFlat = btScalar(1e-4);
// Two contacts along one face: their normals agree this closely and they lie this far apart.
constexpr btScalar kSameNormal = btScalar(0.999);
constexpr btScalar kApart = btScalar(0.05);

// Whether the segment crosses the rectangle (or lies in it).
bool Crosses(const btVector3& a, const btVector3& b, const btVector3& half) {
    btScalar enter;
    return EnterBox(a, b - a, half, 2, enter);
}

// The candidates of one test, of which the closest is kept, and a second one along the same face
// apart from it (a capsule lying along it).
struct Candidates {
    BoxContact all[6];
    int count = 0;
    void Add(const btVector3& onBox, const btVector3& normal, btScalar distance) {
        all[count++] = {onBox, normal, distance};
    }
    int Choose(btScalar reach, BoxContact (&out)[2]) const {
        int first = -1;
        for (int i = 0; i < count; ++i)
            if (all[i].distance <= reach && (first < 0 || all[i].distance < all[first].distance)) first = i;
        if (first < 0) return 0;
        out[0] = all[first];
        int second = -1;
        for (int i = 0; i < count; ++i) {
            const BoxContact& c = all[i];
            if (i == first || c.distance > reach || c.normal.dot(out[0].normal) < kSameNormal ||
                (c.onBox - out[0].onBox).length2() < kApart * kApart)
                continue;
            if (second < 0 || c.distance < all[second].distance) second = i;
        }
        if (second < 0) return 1;
        out[1] = all[second];
        return 2;
    }
};

}  // namespace

int CapsuleBoxContacts(const btVector3& a, const btVector3& b, btScalar radius, const btVector3& half,
                       btScalar margin, btScalar reach, BoxContact (&out)[2]) {
    // The core rectangle against the segment grown by both radii (in z the box's whole slice).
    btVector3 core = BoxCore(half, margin);
    core.setZ(half.z());
    const btScalar grown = radius + margin;
    Candidates found;
    if (!Crosses(a, b, core)) {
        // Apart: the closest features are an end of the segment and the rectangle, or a corner
        // of the rectangle and the segment.
        for (const btVector3& end : {a, b}) {
            const btVector3 onCore = ClampedToBox(end, core);
            const btVector3 gap = end - onCore;
            const btScalar length = gap.length();
            if (length > 0) found.Add(onCore + gap * (margin / length), gap / length, length - grown);
        }
        for (btScalar sx : {btScalar(-1), btScalar(1)})
            for (btScalar sy : {btScalar(-1), btScalar(1)}) {
                const btVector3 corner(sx * core.x(), sy * core.y(), a.z());
                const btVector3 gap = ClosestOnSegment(a, b, corner) - corner;
                const btScalar length = gap.length();
                if (length > 0) found.Add(corner + gap * (margin / length), gap / length, length - grown);
            }
        return found.Choose(reach, out);
    }
    // Overlapping: out along the axis of least overlap, the rectangle's two or the segment's own.
    btVector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 0}};
    int numAxes = 2;
    const btVector3 along = b - a;
    if (along.length2() > btScalar(1e-12)) axes[numAxes++] = btVector3(-along.y(), along.x(), 0).normalized();
    btVector3 best(0, 1, 0);
    btScalar bestGap = -BT_LARGE_FLOAT;
    int bestAxis = 1;
    for (int i = 0; i < numAxes; ++i)
        for (btScalar sign : {btScalar(1), btScalar(-1)}) {
            const btVector3 n = axes[i] * sign;
            const btScalar gap =
                std::min(n.dot(a), n.dot(b)) - (core.x() * std::abs(n.x()) + core.y() * std::abs(n.y()));
            if (gap > bestGap) {
                bestGap = gap;
                best = n;
                bestAxis = i;
            }
        }
    if (bestAxis == 2) {
        // A corner pushes into the segment's side.
        const btVector3 corner(best.x() >= 0 ? core.x() : -core.x(), best.y() >= 0 ? core.y() : -core.y(),
                               a.z());
        found.Add(corner + best * margin, best, bestGap - grown);
        return found.Choose(reach, out);
    }
    // Out through a face: the part of the segment over the face, at its two ends.
    const int across = 1 - bestAxis;
    const btScalar extent = core[bestAxis];
    btScalar t0 = 0, t1 = 1;
    if (along[across] != 0) {
        t0 = (-core[across] - a[across]) / along[across];
        t1 = (core[across] - a[across]) / along[across];
        if (t0 > t1) std::swap(t0, t1);
        t0 = std::max(t0, btScalar(0));
        t1 = std::min(t1, btScalar(1));
    }
    for (btScalar t : {t0, t1}) {
        const btVector3 end = a + along * t;
        const btScalar gap = best.dot(end) - extent;
        found.Add(end - best * (gap - margin), best, gap - grown);
    }
    return found.Choose(reach, out);
}

int SphereBoxContact(const btVector3& centre, btScalar radius, const btVector3& half, btScalar margin,
                     btScalar reach, BoxContact& out) {
    const btVector3 core = BoxCore(half, margin);
    const btScalar grown = radius + margin;
    const btVector3 onCore = ClampedToBox(centre, core);
    const btVector3 gap = centre - onCore;
    const btScalar length = gap.length();
    if (length > 0) {
        // Outside the core: towards the closest point of its rounded surface.
        out = {onCore + gap * (margin / length), gap / length, length - grown};
    } else {
        // Inside it: out through the closest face.
        btScalar least;
        const int axis = NearestFace(centre, core, least);
        btVector3 normal(0, 0, 0);
        normal[axis] = centre[axis] < 0 ? -1 : 1;
        btVector3 onBox = centre;
        onBox[axis] = normal[axis] * half[axis];
        out = {onBox, normal, -least - grown};
    }
    return out.distance <= reach ? 1 : 0;
}

BoxCollision::BoxCollision(const btCollisionAlgorithmConstructionInfo& info,
                           const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                           bool swapped, btCollisionAlgorithmCreateFunc* general)
    : btActivatingCollisionAlgorithm(info, body0, body1), _swapped(swapped), _generalFunc(general) {
    const btCollisionObject* other = (swapped ? body1 : body0)->getCollisionObject();
    const btCollisionObject* box = (swapped ? body0 : body1)->getCollisionObject();
    if (m_dispatcher->needsCollision(other, box)) {
        _manifold = m_dispatcher->getNewManifold(other, box);
        _ownManifold = true;
    }
}

BoxCollision::~BoxCollision() {
    if (_general) {
        _general->~btCollisionAlgorithm();
        m_dispatcher->freeCollisionAlgorithm(_general);
    }
    if (_ownManifold && _manifold) m_dispatcher->releaseManifold(_manifold);
}

void BoxCollision::processCollision(const btCollisionObjectWrapper* body0,
                                    const btCollisionObjectWrapper* body1,
                                    const btDispatcherInfo& dispatchInfo, btManifoldResult* result) {
    if (!_manifold) return;
    const btCollisionObjectWrapper* otherWrap = _swapped ? body1 : body0;
    const btCollisionObjectWrapper* boxWrap = _swapped ? body0 : body1;
    const auto* box = static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
    const btTransform& boxPose = boxWrap->getWorldTransform();
    const btVector3 half = box->getHalfExtentsWithMargin();
    const btScalar reach = _manifold->getContactBreakingThreshold();
    result->setPersistentManifold(_manifold);
    BoxContact contacts[2];
    int count = 0;
    const btCollisionShape* shape = otherWrap->getCollisionShape();
    if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        const btScalar radius = static_cast<const btSphereShape*>(shape)->getRadius();
        count = SphereBoxContact(boxPose.invXform(otherWrap->getWorldTransform().getOrigin()), radius, half,
                                 box->getMargin(), reach, contacts[0]);
    } else {
        const auto* capsule = static_cast<const btCapsuleShape*>(shape);
        btVector3 up(0, 0, 0);
        up[capsule->getUpAxis()] = capsule->getHalfHeight();
        const btVector3 a = boxPose.invXform(otherWrap->getWorldTransform()(up));
        const btVector3 b = boxPose.invXform(otherWrap->getWorldTransform()(-up));
        if (std::abs(a.z() - b.z()) > kFlat || std::abs(a.z()) > half.z()) {
            // Given the capsule first, the general algorithm reports its points in the manifold's order.
            if (!_general) {
                btCollisionAlgorithmConstructionInfo info(m_dispatcher, 0);
                info.m_manifold = _manifold;
                _general = _generalFunc->CreateCollisionAlgorithm(info, otherWrap, boxWrap);
            }
            _general->processCollision(otherWrap, boxWrap, dispatchInfo, result);
            if (_ownManifold && _manifold->getNumContacts()) result->refreshContactPoints();
            return;
        }
        count = CapsuleBoxContacts(a, b, capsule->getRadius(), half, box->getMargin(), reach, contacts);
    }
    // The other shape is the manifold's first body, as the result expects the points given.
    for (int i = 0; i < count; ++i)
        result->addContactPoint(boxPose.getBasis() * contacts[i].normal, boxPose(contacts[i].onBox),
                                contacts[i].distance);
    if (_ownManifold && _manifold->getNumContacts()) result->refreshContactPoints();
}

void BoxCollision::getAllContactManifolds(btManifoldArray& manifolds) {
    if (_manifold && _ownManifold) manifolds.push_back(_manifold);
}

btCollisionAlgorithm* BoxCollision::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(BoxCollision));
    return new (memory) BoxCollision(info, body0, body1, m_swapped, general);
}

}  // namespace engine::detail
