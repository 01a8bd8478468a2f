#pragma once
// Bullet's sequential impulse solver with its passes over the rows done for bodies that move in
// the plane (along x and y, turning about z), as every body of a duel does: the same rows and the
// same arithmetic in the same order for every body, so each body ends a step with the very bits
// Bullet would give it, for fewer instructions a row.
//
// Bullet keeps three axes of everything and solves the rows one after the other, though most rows
// share no body with the one before: a duel's 140 rows a pass hang on each other in chains of
// about 26. Here each row keeps only the numbers a planar body has, and the rows are laid out by
// their depth in those chains (first every row that waits on none, then those waiting only on
// them, and so on), so that rows next to each other seldom wait on each other. Each body still
// meets its rows in Bullet's order, which is all its result depends on.
//
// Whatever this cannot reproduce exactly (a body free to leave the plane, a constraint solved by
// its own code, rolling friction, randomised or interleaved orders, a solver build with other row
// arithmetic) is left to Bullet's own passes, for the whole step.

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine::detail {

class PlanarSolver final : public btSequentialImpulseConstraintSolver {
public:
    PlanarSolver();

protected:
    btScalar solveGroupCacheFriendlyIterations(btCollisionObject** bodies, int numBodies,
                                               btPersistentManifold** manifolds, int numManifolds,
                                               btTypedConstraint** constraints, int numConstraints,
                                               const btContactSolverInfo& info,
                                               btIDebugDraw* debugDrawer) override;

private:
    // What a row needs of each of Bullet's solver bodies, taken once a step.
    struct Body {
        int slot;  // into _velocity, -1 for one that never moves
        float inverseMassX, inverseMassY;
        bool freeX, freeY, turns;  // its factors along x and y and about z
    };
    // A planar body's velocity change so far in this step (Bullet's delta velocities).
    struct Velocity {
        float x = 0, y = 0, turn = 0;
    };
    // One body's part in a row. `zeroLinear` and `zeroAngular` are what Bullet's three-axis dot
    // products add for the axes a planar body never moves along: signed zeros, kept so that even
    // the sign of a zero result is Bullet's. A body that never moves is read from a slot that stays
    // zero and written to one that is never read, so no row waits on another through it.
    struct Side {
        float nx, ny, zeroLinear;  // the row's direction, and its z term
        float zeroAngular, arm;    // the turning terms about x and y, and about z
        float pushX, pushY, turn;  // the velocity change per unit of impulse
        int read, write;           // into _velocity
    };
    struct Row {
        Side a, b;
        float rhs, cfm, jacobian, lower, upper, applied, friction;
        int passes;              // the passes this row takes part in
        int contact;             // friction rows: the place of the contact row bounding it, else -1
        double inverseJacobian;  // Bullet's residual divides in double
        btSolverConstraint* source;
    };
    // A row in Bullet's order, before it is laid out.
    struct Pending {
        btSolverConstraint* source;
        int passes, contact, depth;
        bool bounded;  // false for a contact row, which has no upper bound
    };

    bool Gather(const btContactSolverInfo& info, btTypedConstraint** constraints, int numConstraints);
    bool Add(btSolverConstraint& c, int passes, int contact, bool bounded);
    void LayOut();
    void Fill(Row& row, const Pending& pending);
    void FillSide(Side& side, int body, const btVector3& normal, const btVector3& arm, const btVector3& turn);
    float SolvePass(int pass);
    void Scatter();

    std::vector<Pending> _pending;    // in Bullet's order
    std::vector<int> _place;          // each pending row's place in _rows
    std::vector<Row> _rows;           // by depth
    std::vector<Velocity> _velocity;  // the moving bodies, then the zero slot and the unread one
    std::vector<Body> _bodies;
    std::vector<int> _lastDepth;   // per moving body, while the rows are gathered
    std::vector<int> _contactRow;  // Bullet's contact row to its place in _pending
    std::vector<int> _depthStart;  // rows per depth, then where each depth's next row goes
    int _moving = 0;
    int _deepest = 0;
};

}  // namespace engine::detail
