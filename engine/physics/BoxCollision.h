#pragma once
// Contacts of a capsule or a sphere against a box, worked out directly instead of by Bullet's
// general convex search: a fighter's limbs, hands and head against the arena and the other
// fighter's hips and chest are most of a duel's pairs. A sphere meets the box's core grown by its
// margin (Bullet's rounded box) as a point meets a box. A capsule whose faces stand across the
// box's slice meets it as a segment meets a rectangle in two dimensions: the closest features, or,
// overlapping, the axis of least overlap; lying along a face it touches it at both ends at once.
// A capsule out of the box's slice, or tilted out of it, goes to Bullet's general search.

#include <btBulletCollisionCommon.h>

namespace engine::detail {

// One contact in the box's own frame: the point on the box, the normal out of it towards the
// other shape, and the signed distance between the two surfaces (negative where they overlap).
struct BoxContact {
    btVector3 onBox, normal;
    btScalar distance;
};

// The contacts of the segment a-b (radius `radius`) against the rectangle of half size `half`
// (x and y) with corners rounded by `margin`, both in the box's frame and in one z slice, that
// lie within `reach`: none, one, or two along a face. Returns how many were written.
int CapsuleBoxContacts(const btVector3& a, const btVector3& b, btScalar radius, const btVector3& half,
                       btScalar margin, btScalar reach, BoxContact (&out)[2]);
// The contact of a sphere about `centre` (in the box's frame) against the box of half size `half`
// rounded by `margin`, when it lies within `reach`: 1, else 0.
int SphereBoxContact(const btVector3& centre, btScalar radius, const btVector3& half, btScalar margin,
                     btScalar reach, BoxContact& out);

class BoxCollision final : public btActivatingCollisionAlgorithm {
public:
    // `general`: Bullet's own algorithm for a capsule and a box, for what the slice does not cover.
    BoxCollision(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
                 const btCollisionObjectWrapper* body1, bool swapped,
                 btCollisionAlgorithmCreateFunc* general);
    ~BoxCollision() override;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

    // For a capsule or sphere and a box, in either order (`m_swapped`: the box comes first).
    struct CreateFunc final : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithmCreateFunc* general = nullptr;
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
    };

private:
    btPersistentManifold* _manifold = nullptr;
    bool _ownManifold = false;
    bool _swapped = false;
    btCollisionAlgorithmCreateFunc* _generalFunc = nullptr;
    btCollisionAlgorithm* _general = nullptr;
};

}  // namespace engine::detail
