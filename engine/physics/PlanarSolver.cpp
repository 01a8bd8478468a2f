#include "engine/physics/PlanarSolver.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::detail {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Bit for bit a positive zero: what Bullet's delta velocities start at, and what an axis the body
// never moves along keeps.
bool PositiveZero(float v) {
    return v == 0 && !std::signbit(v);
}

bool PositiveZero(const btVector3& v) {
    return PositiveZero(v.x()) && PositiveZero(v.y()) && PositiveZero(v.z());
}

// Along x and y and about z a body is free (a factor of one) or held (zero, its change staying a
// positive zero, as what Bullet adds there is a signed zero times the impulse).
bool FreeOrHeld(float factor, float change) {
    return factor == 1 || (factor == 0 && PositiveZero(change));
}

// Whether any row can change the body's velocity: Bullet leaves a body without a rigid body
// alone, and a row's push on one without mass or inertia is a signed zero.
bool Moves(const btSolverBody& body) {
    const btRigidBody* rb = body.m_originalBody;
    if (!rb) return false;
    const btVector3& inverseMass = body.internalGetInvMass();
    const btMatrix3x3& inverseInertia = rb->getInvInertiaTensorWorld();
    for (int i = 0; i < 3; ++i)
        if (inverseMass[i] != 0 || inverseInertia[i].x() != 0 || inverseInertia[i].y() != 0 ||
            inverseInertia[i].z() != 0)
            return true;
    return false;
}

}  // namespace

// Room for a busy duel's rows and bodies from the start, so that a step with more of them than
// the ones before (the first strike's contacts) takes nothing from the heap.
PlanarSolver::PlanarSolver() {
    constexpr size_t kRows = 1024, kBodies = 256;
    _pending.reserve(kRows);
    _rows.reserve(kRows);
    for (std::vector<int>* list : {&_place, &_depthStart, &_contactRow}) list->reserve(kRows + 2);
    _bodies.reserve(kBodies);
    _lastDepth.reserve(kBodies);
    _velocity.reserve(kBodies + 2);
}

btScalar PlanarSolver::solveGroupCacheFriendlyIterations(btCollisionObject** bodies, int numBodies,
                                                         btPersistentManifold** manifolds, int numManifolds,
                                                         btTypedConstraint** constraints, int numConstraints,
                                                         const btContactSolverInfo& info,
                                                         btIDebugDraw* debugDrawer) {
    if (!Gather(info, constraints, numConstraints))
        return btSequentialImpulseConstraintSolver::solveGroupCacheFriendlyIterations(
            bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debugDrawer);
    // The push out of overlaps works on velocities of its own; Bullet's passes for it run first.
    solveGroupCacheFriendlySplitImpulseIterations(bodies, numBodies, manifolds, numManifolds, constraints,
                                                  numConstraints, info, debugDrawer);
    LayOut();
    const int passes = std::max(m_maxOverrideNumSolverIterations, info.m_numIterations);
    for (int pass = 0; pass < passes; ++pass) {
        m_leastSquaresResidual = SolvePass(pass);
        if (m_leastSquaresResidual <= info.m_leastSquaresResidualThreshold || pass >= passes - 1) {
            m_analyticsData.m_numSolverCalls++;
            m_analyticsData.m_numIterationsUsed = pass + 1;
            m_analyticsData.m_islandId = numBodies > 0 ? bodies[0]->getCompanionId() : -2;
            m_analyticsData.m_numBodies = numBodies;
            m_analyticsData.m_numContactManifolds = numManifolds;
            m_analyticsData.m_remainingLeastSquaresResidual = m_leastSquaresResidual;
            break;
        }
    }
    Scatter();
    return 0;
}

// The bodies in planar form and the rows in Bullet's order with their depths, or false when
// Bullet's passes must do this step.
bool PlanarSolver::Gather(const btContactSolverInfo& info, btTypedConstraint** constraints,
                          int numConstraints) {
    if (info.m_solverMode & (SOLVER_RANDMIZE_ORDER | SOLVER_INTERLEAVE_CONTACT_AND_FRICTION_CONSTRAINTS))
        return false;
    if (m_resolveSingleConstraintRowGeneric != getScalarConstraintRowSolverGeneric() ||
        m_resolveSingleConstraintRowLowerLimit != getScalarConstraintRowSolverLowerLimit())
        return false;
    if (m_tmpSolverContactRollingFrictionConstraintPool.size() > 0) return false;
    for (int i = 0; i < numConstraints; ++i)
        if (constraints[i]->isEnabled() && constraints[i]->getConstraintType() == CONETWIST_CONSTRAINT_TYPE)
            return false;  // solved by its own code in every pass as well

    const int numBodies = m_tmpSolverBodyPool.size();
    _bodies.resize(size_t(numBodies));
    _velocity.clear();
    _moving = 0;
    for (int i = 0; i < numBodies; ++i) {
        btSolverBody& body = m_tmpSolverBodyPool[i];
        const btVector3& linear = body.internalGetDeltaLinearVelocity();
        const btVector3& angular = body.internalGetDeltaAngularVelocity();
        const btVector3& inverseMass = body.internalGetInvMass();
        _bodies[size_t(i)] = {-1,
                              inverseMass.x(),
                              inverseMass.y(),
                              body.m_linearFactor.x() != 0,
                              body.m_linearFactor.y() != 0,
                              body.m_angularFactor.z() != 0};
        if (!Moves(body)) {
            // Its rows add signed zeros to a change that must stay nothing at all.
            if (!PositiveZero(linear) || !PositiveZero(angular)) return false;
            continue;
        }
        const btVector3& lf = body.m_linearFactor;
        const btVector3& af = body.m_angularFactor;
        if (!FreeOrHeld(lf.x(), linear.x()) || !FreeOrHeld(lf.y(), linear.y()) ||
            !FreeOrHeld(af.z(), angular.z()) || body.internalGetInvMass().z() != 0 || af.x() != 0 ||
            af.y() != 0 || !PositiveZero(linear.z()) || !PositiveZero(angular.x()) ||
            !PositiveZero(angular.y()))
            return false;
        _bodies[size_t(i)].slot = _moving++;
        _velocity.push_back({linear.x(), linear.y(), angular.z()});
    }
    _velocity.push_back({});  // the zero slot, read for a body that never moves
    _velocity.push_back({});  // the unread slot its rows write
    _lastDepth.assign(size_t(_moving), 0);
    _deepest = 0;

    _pending.clear();
    _contactRow.assign(size_t(m_tmpSolverContactConstraintPool.size()), -1);
    for (int i = 0; i < m_tmpSolverNonContactConstraintPool.size(); ++i) {
        btSolverConstraint& c = m_tmpSolverNonContactConstraintPool[m_orderNonContactConstraintPool[i]];
        if (!Add(c, c.m_overrideNumSolverIterations, -1, true)) return false;
    }
    for (int i = 0; i < m_tmpSolverContactConstraintPool.size(); ++i) {
        const int index = m_orderTmpConstraintPool[i];
        _contactRow[size_t(index)] = int(_pending.size());
        if (!Add(m_tmpSolverContactConstraintPool[index], info.m_numIterations, -1, false)) return false;
    }
    for (int i = 0; i < m_tmpSolverContactFrictionConstraintPool.size(); ++i) {
        btSolverConstraint& c = m_tmpSolverContactFrictionConstraintPool[m_orderFrictionConstraintPool[i]];
        if (!Add(c, info.m_numIterations, _contactRow[size_t(c.m_frictionIndex)], true)) return false;
    }
    return true;
}

bool PlanarSolver::Add(btSolverConstraint& c, int passes, int contact, bool bounded) {
    const int a = _bodies[size_t(c.m_solverBodyIdA)].slot, b = _bodies[size_t(c.m_solverBodyIdB)].slot;
    // Bullet moves a row's second body after its first; here both are worked out together.
    if (a >= 0 && a == b) return false;
    // The clamp needs bounds in order; a friction row's come from its coefficient, a contact
    // row has no upper one.
    if (contact >= 0 ? !(c.m_friction >= 0) : !(c.m_lowerLimit <= (bounded ? c.m_upperLimit : kInfinity)))
        return false;
    // One deeper than the last row of either moving body.
    const int depth = 1 + std::max(a >= 0 ? _lastDepth[size_t(a)] : 0, b >= 0 ? _lastDepth[size_t(b)] : 0);
    if (a >= 0) _lastDepth[size_t(a)] = depth;
    if (b >= 0) _lastDepth[size_t(b)] = depth;
    _deepest = std::max(_deepest, depth);
    _pending.push_back({&c, passes, contact, depth, bounded});
    return true;
}

// The rows by depth, each depth in Bullet's order: no two rows of a depth share a moving body,
// and each body's rows keep their order.
void PlanarSolver::LayOut() {
    _depthStart.assign(size_t(_deepest) + 2, 0);
    for (const Pending& p : _pending) ++_depthStart[size_t(p.depth) + 1];
    for (size_t d = 1; d < _depthStart.size(); ++d) _depthStart[d] += _depthStart[d - 1];
    _place.resize(_pending.size());
    for (size_t i = 0; i < _pending.size(); ++i) _place[i] = _depthStart[size_t(_pending[i].depth)]++;
    _rows.resize(_pending.size());
    for (size_t i = 0; i < _pending.size(); ++i) Fill(_rows[size_t(_place[i])], _pending[i]);
}

void PlanarSolver::FillSide(Side& side, int body, const btVector3& normal, const btVector3& arm,
                            const btVector3& turn) {
    const Body& b = _bodies[size_t(body)];
    side.nx = normal.x();
    side.ny = normal.y();
    side.zeroLinear = normal.z() * 0.0f;
    side.zeroAngular = arm.x() * 0.0f + arm.y() * 0.0f;
    side.arm = arm.z();
    // Bullet's push is the direction times the inverse mass; a held axis keeps its zero, as it
    // does in Bullet.
    side.pushX = b.freeX ? normal.x() * b.inverseMassX : 0.0f;
    side.pushY = b.freeY ? normal.y() * b.inverseMassY : 0.0f;
    side.turn = b.turns ? turn.z() : 0.0f;
    side.read = b.slot >= 0 ? b.slot : _moving;
    side.write = b.slot >= 0 ? b.slot : _moving + 1;
}

void PlanarSolver::Fill(Row& row, const Pending& pending) {
    const btSolverConstraint& c = *pending.source;
    FillSide(row.a, c.m_solverBodyIdA, c.m_contactNormal1, c.m_relpos1CrossNormal, c.m_angularComponentA);
    FillSide(row.b, c.m_solverBodyIdB, c.m_contactNormal2, c.m_relpos2CrossNormal, c.m_angularComponentB);
    row.rhs = c.m_rhs;
    row.cfm = c.m_cfm;
    row.jacobian = c.m_jacDiagABInv;
    row.inverseJacobian = 1. / c.m_jacDiagABInv;
    row.lower = c.m_lowerLimit;
    row.upper = pending.bounded ? c.m_upperLimit : kInfinity;
    row.applied = c.m_appliedImpulse;
    row.friction = c.m_friction;
    row.passes = pending.passes;
    row.contact = pending.contact >= 0 ? _place[size_t(pending.contact)] : -1;
    row.source = pending.source;
}

// One pass over the rows, as Bullet's scalar row solver does each: the same operations in the
// same order, on the three numbers a planar body has. Returns the largest squared residual.
float PlanarSolver::SolvePass(int pass) {
    float residual = 0;
    for (Row& r : _rows) {
        if (pass >= r.passes) continue;
        if (r.contact >= 0) {
            // A friction row is bounded by its contact's impulse so far, and sits out while
            // there is none.
            const float total = _rows[size_t(r.contact)].applied;
            if (!(total > 0)) continue;
            r.lower = -(r.friction * total);
            r.upper = r.friction * total;
        }
        const Velocity& va = _velocity[size_t(r.a.read)];
        const Velocity& vb = _velocity[size_t(r.b.read)];
        const float ax = va.x, ay = va.y, aturn = va.turn, bx = vb.x, by = vb.y, bturn = vb.turn;
        float impulse = r.rhs - r.applied * r.cfm;
        const float towardsA =
            (r.a.nx * ax + r.a.ny * ay + r.a.zeroLinear) + (r.a.zeroAngular + r.a.arm * aturn);
        const float towardsB =
            (r.b.nx * bx + r.b.ny * by + r.b.zeroLinear) + (r.b.zeroAngular + r.b.arm * bturn);
        impulse -= towardsA * r.jacobian;
        impulse -= towardsB * r.jacobian;
        // Bullet's clamp (below the lower bound, else above the upper one), as a maximum and a
        // minimum; a clamped impulse is what takes the total to the bound.
        const float sum = r.applied + impulse;
        const float raised = r.lower > sum ? r.lower : sum;
        const float total = r.upper < raised ? r.upper : raised;
        impulse = total != sum ? total - r.applied : impulse;
        r.applied = total;
        Velocity& wa = _velocity[size_t(r.a.write)];
        wa.x = ax + r.a.pushX * impulse;
        wa.y = ay + r.a.pushY * impulse;
        wa.turn = aturn + r.a.turn * impulse;
        Velocity& wb = _velocity[size_t(r.b.write)];
        wb.x = bx + r.b.pushX * impulse;
        wb.y = by + r.b.pushY * impulse;
        wb.turn = bturn + r.b.turn * impulse;
        const float rowResidual = float(double(impulse) * r.inverseJacobian);
        const float squared = rowResidual * rowResidual;
        residual = residual > squared ? residual : squared;
    }
    return residual;
}

void PlanarSolver::Scatter() {
    for (int i = 0; i < m_tmpSolverBodyPool.size(); ++i) {
        const int slot = _bodies[size_t(i)].slot;
        if (slot < 0) continue;
        btSolverBody& body = m_tmpSolverBodyPool[i];
        const Velocity& v = _velocity[size_t(slot)];
        body.internalGetDeltaLinearVelocity().setX(v.x);
        body.internalGetDeltaLinearVelocity().setY(v.y);
        body.internalGetDeltaAngularVelocity().setZ(v.turn);
    }
    for (const Row& r : _rows) {
        r.source->m_appliedImpulse = r.applied;
        if (r.contact >= 0) {
            r.source->m_lowerLimit = r.lower;
            r.source->m_upperLimit = r.upper;
        }
    }
}

}  // namespace engine::detail
