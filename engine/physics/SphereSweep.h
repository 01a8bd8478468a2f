#pragma once
// When a ball moved in a straight line first sinks a given depth into a sphere, a capsule or a box
// (Bullet's box: its core rounded by its margin), worked out directly: the sweep that keeps a fast
// body out of what it would pass through, the same first touch that Bullet's general convex cast
// converges on, without its rounds of closest-point searches.

#include <btBulletCollisionCommon.h>

namespace engine::detail {

struct SweepHit {
    btScalar fraction = 1;  // of the way from `from` to `to`
    btVector3 normal;       // out of the shape, towards the ball, where it touches
};

// The first point of the path from `from` to `to` where a ball of `radius` lies `depth` into the
// object's shape (or the start, when it already does). `handled` is false for a shape this does
// not know, left to the general cast; the result is false when the ball never gets that deep.
bool SweepSphere(const btCollisionObject& object, const btVector3& from, const btVector3& to, btScalar radius,
                 btScalar depth, SweepHit& hit, bool& handled);

}  // namespace engine::detail
