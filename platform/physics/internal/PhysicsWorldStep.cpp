// The fixed step: push poses moved by code, step Bullet once, sweep fast bodies, write back, report.
#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/internal/BulletMath.h"
#include "platform/physics/internal/PhysicsWorld.h"

namespace platform::detail {

namespace {

// Contact points farther apart than this do not count as touching.
constexpr float kContactOffset = 0.01f;

// The usual engine drag (v *= 1 / (1 + drag * dt) per step) as Bullet's damping, which Bullet applies
// as v *= (1 - damping)^dt.
btScalar DampingFor(float drag, float dt) {
    if (drag <= 0.0f || dt <= 0.0f) return 0;
    // Drag 1 at dt 0.02 gives a factor of 1/1.02 = 0.9804 per step. Raised to the power 50 that is
    // about 0.372, so the damping is about 0.628, and Bullet's (1 - 0.628)^0.02 leads back to
    // 0.9804.
    const double factor = 1.0 / (1.0 + double(drag) * dt);
    return btScalar(std::clamp(1.0 - std::pow(factor, 1.0 / double(dt)), 0.0, 1.0));
}

// Keeps the earliest hit of a sweep.
struct EarliestHit final : btCollisionWorld::ConvexResultCallback {
    // The fraction starts at 1, the full sweep, and only shrinks. One result object can therefore
    // be passed through many single-object sweeps and ends up with the earliest hit of them all.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
        if (result.m_hitFraction < m_closestHitFraction) m_closestHitFraction = result.m_hitFraction;
        return m_closestHitFraction;
    }
};

}  // namespace

// The order matters. Poses set by code go in before the solver runs, the sweep corrects the
// solver's poses before they reach the transforms, and contacts are handed on last, when
// transforms and query tree agree with the step's outcome.
void PhysicsWorld::Step(float dt) {
    if (!(dt > 0.0f)) return;
    RetireDestroyed();
    SyncTransforms();
    ApplyMoves();
    for (auto& owned : bodies_) {
        BodyRecord& b = *owned;
        if (!b.inWorld) continue;
        // The damping value fits one step length only, so it is computed again when dt differs
        // from the one it was made for.
        if (b.dampingStep != dt) {
            b.body->setDamping(DampingFor(b.rigidbody->drag(), dt), DampingFor(b.rigidbody->angularDrag(), dt));
            b.dampingStep = dt;
        }
        b.preStepVelocity = FromBt(b.body->getLinearVelocity());
        // Taken after the moves and before the solver; SweepContinuousBodies uses it as the start
        // of the body's path.
        b.preStepTransform = b.body->getWorldTransform();
    }
    // With zero substeps Bullet takes exactly one step of length dt and keeps no leftover time.
    world_->stepSimulation(dt, 0, dt);
    SweepContinuousBodies();
    WriteBack();
    MaintainQueryTree();
    GatherContacts();
    contacts_.Drain();
}

// Runs first, so that the sync, the moves and the solver deal only with objects that are staying.
// Inactive records are passed over.
void PhysicsWorld::RetireDestroyed() {
    // Objects queued for destruction take no part in the step; their pairs end with it.
    for (auto& b : bodies_)
        if (b->active && b->rigidbody->destroyRequested()) DisableBody(*b->rigidbody);
    for (auto& r : colliders_) {
        if (r->active && r->collider->destroyRequested()) DisableCollider(*r->collider);
        // Told once, when it first matters (a body is often made kinematic just after it is added).
        if (r->active && r->body && !r->trigger && !r->warnedMeshOnBody && r->geom.type == ColliderShape::Mesh &&
            r->body->dynamic()) {
            Log::Warning(fmt::format("The mesh collider on '{}' is on a simulated rigid body; it is left out of the "
                                     "simulation (make the body kinematic).",
                                     r->collider->gameObject().path()),
                         r->collider);
            r->warnedMeshOnBody = true;
        }
    }
}

void PhysicsWorld::SyncTransforms() {
    // Bodies take their new poses before the colliders are brought up to date. The false below
    // limits the work to colliders whose transform changed.
    SyncBodiesFromTransforms();
    for (auto& r : colliders_)
        if (r->active) UpdateGeometry(*r, false);
}

void PhysicsWorld::SyncBodiesFromTransforms() {
    for (auto& owned : bodies_) {
        BodyRecord& b = *owned;
        if (!b.active) continue;
        const Transform& t = b.rigidbody->transform();
        const Vector3 p = t.position();
        const Quaternion q = t.rotation();
        // Exact comparison is enough because WriteBack stores the very values the transform
        // returns. Motion from the simulation therefore never looks like a move made by code.
        if (p == b.lastPosition && q == b.lastRotation) continue;
        Teleport(b, p, q);
        b.lastPosition = p;
        b.lastRotation = q;
    }
}

void PhysicsWorld::ApplyMoves() {
    for (auto& owned : bodies_) {
        BodyRecord& b = *owned;
        if (!b.active || !(b.hasMovePosition || b.hasMoveRotation)) continue;
        // Starting from the current pose lets a request for position alone keep the rotation, and
        // the reverse. As the sync has already run, a requested move wins over a transform set
        // before the same step.
        btTransform t = BodyPose(b);
        if (b.hasMovePosition) t.setOrigin(ToBt(b.movePosition));
        if (b.hasMoveRotation) t.setRotation(ToBt(b.moveRotation));
        b.hasMovePosition = b.hasMoveRotation = false;
        // A kinematic body keeps its previous pose as the start of the move, so it gets the velocity.
        SetBodyPose(b, t, true);
        // WriteBack passes over bodies that are not simulated unless this is set, so without it
        // the move would never reach the transform.
        b.movedThisStep = true;
    }
}

void PhysicsWorld::SweepContinuousBodies() {
    const btScalar allowed = world_->getDispatchInfo().m_allowedCcdPenetration;
    for (auto& owned : bodies_) {
        BodyRecord& b = *owned;
        if (!b.inWorld || !b.dynamic() || !b.hasSolid || b.sweepRadius <= 0.0f ||
            b.rigidbody->collisionDetectionMode() == CollisionDetectionMode::Discrete)
            continue;
        const btVector3 from = b.preStepTransform.getOrigin();
        const btVector3 to = b.body->getWorldTransform().getOrigin();
        // Bodies that moved no farther than their sweep radius are left to the normal contacts.
        // With radius 0.25 and dt 0.02, a speed of 10 covers 0.2 and is skipped, while 30 covers
        // 0.6 and is swept.
        if ((to - from).length() <= b.sweepRadius) continue;
        // A sphere inside the body, swept along this step's motion, stops at the first solid collider.
        btSphereShape sphere(b.sweepRadius);
        // Rotation makes no difference to a sphere, so only the path of the centre is given.
        const btTransform fromT(btQuaternion::getIdentity(), from), toT(btQuaternion::getIdentity(), to);
        EarliestHit hit;
        const Vector3 lo = glm::min(FromBt(from), FromBt(to)) - Vector3(b.sweepRadius);
        const Vector3 hi = glm::max(FromBt(from), FromBt(to)) + Vector3(b.sweepRadius);
        tree_.QueryAabb(lo, hi, [&](void* data) {
            ColliderRecord& c = *static_cast<ColliderRecord*>(data);
            // Returning true means carry on with the walk. The body's own parts are left out, or
            // the sphere would hit them at the start.
            if (!c.active || c.trigger || !c.shape || c.body == &b) return true;
            if (c.objectInWorld) {
                // The tree only narrows the search, since an entry may carry two layers. The layer
                // that decides is checked here: the collider's own when it stands alone, its
                // body's when it is part of a compound.
                if (!LayersCollide(b.layer, c.layer)) return true;
                btCollisionWorld::objectQuerySingle(&sphere, fromT, toT, c.object.get(), c.shape.get(),
                                                    c.object->getWorldTransform(), hit, allowed);
            } else if (c.childIndex >= 0 && c.body && c.body->inWorld) {
                if (!LayersCollide(b.layer, c.body->layer)) return true;
                btCollisionWorld::objectQuerySingle(&sphere, fromT, toT, c.body->body.get(), c.shape.get(),
                                                    PartPose(*c.body, c), hit, allowed);
            }
            // The walk never stops early, because entries do not come in order of distance along
            // the path.
            return true;
        }, collisionMasks_[std::size_t(b.layer & 31)]);
        if (hit.m_closestHitFraction >= 1) continue;
        btTransform t = b.body->getWorldTransform();
        // A path from x = 0 to x = 0.6 with a hit at fraction 0.5 ends at x = 0.3. The rotation
        // and velocity the solver gave the body are kept.
        t.setOrigin(from.lerp(to, hit.m_closestHitFraction));
        b.body->setWorldTransform(t);
        // Bullet holds a second pose for interpolation and a box in the broadphase; both have to
        // follow, or they would still describe the place beyond the obstacle.
        b.body->setInterpolationWorldTransform(t);
        world_->updateSingleAabb(b.body.get());
    }
}

void PhysicsWorld::WriteBack() {
    for (auto& owned : bodies_) {
        BodyRecord& b = *owned;
        if (!b.inWorld) continue;
        const bool dynamic = b.dynamic();
        // Bullet works out a kinematic body's velocity from its change of pose while stepping, so
        // the value recorded before the step is replaced here.
        if (!dynamic) b.preStepVelocity = FromBt(b.body->getLinearVelocity());
        if (!dynamic && !b.movedThisStep) continue;
        b.movedThisStep = false;
        const btTransform t = BodyPose(b);
        Transform& tf = b.rigidbody->transform();
        tf.SetPositionAndRotation(FromBt(t.getOrigin()), FromBt(t.getRotation()));
        // Read back from the transform and not copied from t: rounding on the way through could
        // otherwise make the next sync see a move and teleport the body.
        b.lastPosition = tf.position();
        b.lastRotation = tf.rotation();
        // The body's colliders follow at once, so queries made after the step find them at the new
        // pose.
        for (ColliderRecord* c : b.attached) UpdateGeometry(*c, false);
    }
}

void PhysicsWorld::MaintainQueryTree() {
    ++stepCount_;
    // Static colliders that have not moved for a while join the compact part of the query tree. The
    // rebuild waits until enough have gathered (a scene load) or enough entries were removed.
    constexpr std::uint32_t kSettleSteps = 25;
    // Looking every 16th step keeps the scan cheap. A collider last changed at step 10 has waited
    // 22 steps at step 32, which is too few, and joins at step 48.
    if (stepCount_ % 16 != 0) return;
    settling_.clear();
    for (auto& r : colliders_)
        if (r->active && !r->body && r->treeSlot.inDynamicPart() && stepCount_ - r->treeSlot.lastChange > kSettleSteps)
            settling_.push_back(&r->treeSlot);
    const int settling = int(settling_.size());
    const int statics = tree_.staticCount();
    // With 100 static entries, 13 settled ones start a rebuild (13 * 8 = 104) and 12 do not; from
    // 32 on they always do. For removals, 100 live entries need 30 dead ones (120 > 116).
    if ((settling > 0 && (settling >= 32 || settling * 8 >= statics)) || tree_.deadStaticCount() * 4 > statics + 16)
        tree_.RebuildStatic(settling_);
}

ColliderRecord* PhysicsWorld::ColliderOf(const btCollisionObject& object, int childIndex) const {
    // The user index tells which record type the user pointer holds, so it must be checked before
    // the cast.
    if (object.getUserIndex() == kColliderProxy) return static_cast<ColliderRecord*>(object.getUserPointer());
    if (object.getUserIndex() != kBodyProxy) return nullptr;
    const auto* b = static_cast<const BodyRecord*>(object.getUserPointer());
    // With a single solid the child index is not consulted. With several, solids must stay in the
    // order of the compound's children, because the index is used for both.
    if (b->solids.size() == 1) return b->solids[0];
    if (childIndex >= 0 && std::size_t(childIndex) < b->solids.size()) return b->solids[std::size_t(childIndex)];
    return nullptr;
}

void PhysicsWorld::GatherContacts() {
    contacts_.BeginStep();
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        for (int k = 0; k < points; ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            // The distance is negative when the shapes overlap. A depth of 0.005 gives -0.005 and
            // counts, while a gap of 0.02 does not.
            if (p.getDistance() > kContactOffset) continue;
            // Colliders are looked up for each point, because the child index belongs to the point
            // and not to the manifold.
            ColliderRecord* a = ColliderOf(*m->getBody0(), p.m_index0);
            ColliderRecord* b = ColliderOf(*m->getBody1(), p.m_index1);
            if (!a || !b || a == b) continue;
            // The reported point lies halfway between the two surfaces. The normal passed on with
            // it is Bullet's, which points from the second object towards the first.
            const Vector3 point = (FromBt(p.getPositionWorldOnA()) + FromBt(p.getPositionWorldOnB())) * 0.5f;
            contacts_.AddPoint(*a, *b, point, FromBt(p.m_normalWorldOnB), float(p.getDistance()));
        }
    }
    contacts_.EndStep();
}

}  // namespace platform::detail
