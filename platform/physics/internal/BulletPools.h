#pragma once
// Bullet's solver and dispatcher with their per-step buffers reserved ahead of time. Bullet grows these
// buffers only when a step needs more than ever before, which happens mid-game as pooled bodies join
// the world; reserving them when the world learns of new objects keeps the steps themselves free of
// allocations. Reserving only changes capacity, never the contents or the order of work.
#include <btBulletDynamicsCommon.h>

namespace platform::detail {

class PooledSolver final : public btSequentialImpulseConstraintSolver {
public:
    // Room for `bodies` solver bodies (plus the fixed one) and `contacts` contact and friction rows.
    void Reserve(int bodies, int contacts) {
        Grow(m_tmpSolverBodyPool, bodies + 1);
        Grow(m_tmpSolverContactConstraintPool, contacts);
        Grow(m_tmpSolverContactFrictionConstraintPool, contacts);
        Grow(m_orderTmpConstraintPool, contacts);
        Grow(m_orderFrictionConstraintPool, contacts);
    }

private:
    template <class A>
    static void Grow(A& array, int n) {
        if (array.capacity() < n) array.reserve(n);
    }
};

class PooledDispatcher final : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    void ReserveManifolds(int n) {
        if (m_manifoldsPtr.capacity() < n) m_manifoldsPtr.reserve(n);
    }
};

}  // namespace platform::detail
